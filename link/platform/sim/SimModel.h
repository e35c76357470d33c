#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// How a simulated robot model reaches the application.
enum class SimRadioFamily {
    FirstGeneration,  // anti-DoS unlock of 5 bytes, separate API command and response characteristics
    NewerFamily,      // anti-DoS unlock of 18 bytes, DFU information and (mostly) DFU control
    Rover,            // one API characteristic, no unlock, processors queried by API commands
    Classic,          // classic Bluetooth serial link, no GATT
};

// The facts of one robot model that the simulator needs: toy type, advertising-name prefix, packet
// protocol, radio family and the processors that answer commands.
struct SimModel {
    static constexpr uint8_t kPrimaryProcessor = 0x11;
    static constexpr uint8_t kSecondaryProcessor = 0x12;

    int32_t toyType = 0;
    std::string prefix;        // "TX-"; the classic robot's name prefix
    uint32_t apiVersion = 2;   // 1, 2 or 3 (version 2.1)
    SimRadioFamily family = SimRadioFamily::NewerFamily;
    bool hasDfuControl = false;
    std::vector<uint8_t> processors{kPrimaryProcessor};
    // A second processor from ST, flashed page by page through the firmware device's commands.
    bool hasStProcessor = false;

    // Length of the unlock code the model expects; 0 when it has no anti-DoS characteristic.
    std::size_t unlockCodeLength() const;
    bool isClassic() const { return family == SimRadioFamily::Classic; }

    // Toy types 1 to 16; any other type gives the model of type 9.
    static const SimModel& forToyType(int32_t toyType);
    static const std::vector<SimModel>& all();
};

}  // namespace kuldar
