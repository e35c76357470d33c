#pragma once

#include <cstdint>

namespace kuldar::firmware {

// A processor of the robot whose firmware can be updated; each has its own image.
enum FirmwareUpdatePath : uint32_t {
    FirmwareUpdatePathSecondary = 0,  // the secondary processor, "ST"
    FirmwareUpdatePathMain = 1,       // the main processor, "Nordic"
};

}  // namespace kuldar::firmware
