/*
 * Looks the upper-cased text up among the unlock characteristics of both generations.
 */
#include "firmware/platform/GattIdentifiers.h"

#include "firmware/engine/StringUtils.h"

namespace firmware_updater::gatt {

bool carriesAccessCode(const std::string& characteristicUuid)
{
    const std::string uuid = string_utils::toUpper(characteristicUuid);
    // An unlock characteristic missing from this list would count as an ordinary one.
    for (const char* secret : {unlock, v1UnlockFirst, v1UnlockSecond, v1UnlockThird}) {
        if (uuid == secret) {
            return true;
        }
    }
    return false;
}

}  // namespace firmware_updater::gatt
