#pragma once

#include <cstdint>

namespace kuldar {

// What a robot's GATT characteristic is used for. The numbers are fixed: the per-model tables
// and the initialisation strategies are written in them.
enum class CharacteristicRole : int32_t {
    ApiCommand = 1,   // API command packets are written here
    ApiResponse = 2,  // notifications carry API responses and asynchronous messages
    Shell = 3,        // the shell channel
    DfuInfo = 4,      // whether the robot runs its main application or its bootloader
    AntiDos = 5,      // the unlock code goes here before anything else is accepted
    Aux6 = 6,         // first generation: written 0x01 at connect
    Aux7 = 7,         // first generation: listed, unused
    Aux8 = 8,         // first generation: written 0x07 at connect
    DfuControl = 9,   // the jump to the main application is written here
    DfuPacket = 10,   // DFU image sizes, init packets and image bytes (firmware updates only)
};

}  // namespace kuldar
