/*
 * Copies the family's kept code and XORs each byte with the link's mask in the copy, so the kept
 * code stays scrambled.
 */
#include "firmware/steps/AccessCode.h"

#include "link/init/WriteCharacteristicStep.h"

namespace firmware_updater {

Bytes accessCode(kuldar::LinkConfiguration::UnlockCode family)
{
    const auto kept = kuldar::LinkConfiguration::keptUnlockCode(family);
    Bytes code(kept.begin(), kept.end());
    const uint8_t mask = kuldar::WriteCharacteristicStep::scrambleMask();
    for (uint8_t& byte : code) {
        byte ^= mask;
    }
    return code;
}

}  // namespace firmware_updater
