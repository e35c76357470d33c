/*
 * Keeps the enabled names as an ordered list without duplicates, drawn from the names copied out
 * of the table at construction. Both changes check a name before touching the list.
 */
#include "sdk/sensors/KDRSensorGroupList.h"

#include <algorithm>

namespace {

// Fills the error if the caller passed one, and returns false so that callers can return its
// result directly.
bool refuse(KDRError* error, int32_t code)
{
    if (error) {
        *error = KDRError{KDRError::sdkDomain, code, {}};
    }
    return false;
}

}  // namespace

KDRSensorGroupList::KDRSensorGroupList(const KDRSensorTable& table)
{
    for (const auto& group : table) {
        supported_.push_back(group.groupName);
    }
}

bool KDRSensorGroupList::enable(const std::vector<std::string>& names, KDRError* error)
{
    for (const auto& name : names) {
        if (!supports(name)) {
            return refuse(error, unknownGroupToEnable);
        }
        // Removing first keeps a name single and moves it to the end: with a, b enabled, enabling
        // a gives b, a.
        remove(name);
        enabled_.push_back(name);
    }
    return true;
}

bool KDRSensorGroupList::disable(const std::vector<std::string>& names, KDRError* error)
{
    for (const auto& name : names) {
        if (!supports(name)) {
            return refuse(error, unknownGroupToDisable);
        }
        // A supported name that is not enabled passes through here without an error.
        remove(name);
    }
    return true;
}

bool KDRSensorGroupList::supports(const std::string& name) const
{
    return std::find(supported_.begin(), supported_.end(), name) != supported_.end();
}

void KDRSensorGroupList::remove(const std::string& name)
{
    std::erase(enabled_, name);
}
