#pragma once

// Whether a newer robot's application-information value says it runs its bootloader. The value
// has grown over the robots' generations; each length is read its own way:
// - 8 bytes or more with byte 6 not 0: byte 7 is 1;
// - otherwise 5 bytes or more: byte 4 is 1;
// - 1 to 4 bytes: byte 0 is not 0;
// - empty: never (the robot runs its main application).
#include "firmware/engine/ByteHelpers.h"

namespace firmware_updater {

bool runsBootloader(const Bytes& applicationInformation);

}  // namespace firmware_updater
