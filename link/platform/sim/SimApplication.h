#pragma once

#include <cstdint>

namespace kuldar {

// What a simulated robot's processor runs.
enum class SimApplication {
    Main,         // its main application
    Bootloader,   // its bootloader, with a valid main application it can jump to
    CorruptMain,  // its bootloader, because the main application is corrupt
};

// A firmware version as the robot reports it.
struct SimVersion {
    uint16_t major = 0;
    uint16_t minor = 0;
    uint16_t revision = 0;
};

}  // namespace kuldar
