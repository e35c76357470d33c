/*
 * Reads and writes two flags through UserDefaultHelper and keeps no copy here, so each call asks
 * the helper again and there is nothing to refresh.
 */
#include "app/foundation/core/ConfigHelper.h"

#include "app/foundation/core/UserDefaultHelper.h"

namespace kuldar {

bool ConfigHelper::isEnableNoUserDataMode() { return UserDefaultHelper::boolValue(UserDefaultKey::enableNoUserDataMode); }

bool ConfigHelper::isfirstTimeOfFirstProgram() {
    return UserDefaultHelper::boolValue(UserDefaultKey::firstTimeOfFirstProgram);
}

void ConfigHelper::setfirstTimeOfFirstProgram(bool first) {
    UserDefaultHelper::setBool(first, UserDefaultKey::firstTimeOfFirstProgram);
}

}  // namespace kuldar
