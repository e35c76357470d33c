#pragma once

#include <cstdint>
#include <string>

namespace kuldar {

// One characteristic of a discovered service.
struct BleCharacteristic {
    // UUID text in any letter case, with or without braces.
    std::string uuid;
    // The GATT property bits with their standard values (QtBluetooth's
    // QLowEnergyCharacteristic::PropertyTypes uses the same values).
    std::uint32_t properties = 0;

    static constexpr std::uint32_t Broadcast = 0x01;
    static constexpr std::uint32_t Read = 0x02;
    static constexpr std::uint32_t WriteWithoutResponse = 0x04;
    static constexpr std::uint32_t Write = 0x08;
    static constexpr std::uint32_t Notify = 0x10;
    static constexpr std::uint32_t Indicate = 0x20;
};

}  // namespace kuldar
