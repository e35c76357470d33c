#pragma once

#include <cstddef>
#include <cstdint>

namespace kuldar {

// The value of a robot's DFU information characteristic: whether its main application is
// marked corrupt, and whether it runs the main application or its bootloader.
struct DfuInformation {
    static constexpr std::size_t kMinimumSize = 8;
    static constexpr uint8_t kCorruptMarker = 1;
    static constexpr uint8_t kBootloader = 1;
    static constexpr uint8_t kMainApp = 2;

    uint8_t marker = 0;
    uint8_t location = 0;

    // The newer layout keeps marker and location at bytes 6 and 7, the older at 3 and 4; a value
    // shorter than kMinimumSize tells nothing (marker 0, location 0).
    static DfuInformation parse(const uint8_t* bytes, std::size_t length)
    {
        if (bytes == nullptr || length < kMinimumSize) return {};
        if (bytes[6] != 0) return {bytes[6], bytes[7]};
        return {bytes[3], bytes[4]};
    }

    bool isCorrupt() const { return marker == kCorruptMarker; }
    bool isInMainApp() const { return location == kMainApp; }
    // "mainapp", "bootloader" or "unknown", for the log.
    const char* locationName() const
    {
        if (location == kMainApp) return "mainapp";
        if (location == kBootloader) return "bootloader";
        return "unknown";
    }
};

}  // namespace kuldar
