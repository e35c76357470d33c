#pragma once

#include <cstdint>
#include <string>

namespace kuldar {

// What a scanner filter sees of one advertising robot.
struct ScanResult {
    std::string discoveryString;
    const char* name = nullptr;  // points into discoveryString
    uint32_t nameLength = 0;
    int32_t rssi = 0;
};

}  // namespace kuldar
