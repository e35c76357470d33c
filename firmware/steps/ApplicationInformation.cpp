/*
 * Tests the longest layout first, as eight bytes would also pass the five-byte check; size guards
 * every index.
 */
#include "firmware/steps/ApplicationInformation.h"

namespace firmware_updater {

bool runsBootloader(const Bytes& value)
{
    if (value.size() >= 8 && value[6] != 0) {
        return value[7] == 1;
    }
    if (value.size() >= 5) {
        return value[4] == 1;
    }
    return !value.empty() && value[0] != 0;
}

}  // namespace firmware_updater
