#pragma once

// The access code a robot family expects on its unlock characteristics. The codes are
// configuration, not source: the link's installed configuration holds them, scrambled with its
// mask; they are unscrambled only for the write and should not be kept longer than it takes.
#include "firmware/engine/ByteHelpers.h"
#include "link/init/LinkConfiguration.h"

namespace firmware_updater {

Bytes accessCode(kuldar::LinkConfiguration::UnlockCode family);

}  // namespace firmware_updater
