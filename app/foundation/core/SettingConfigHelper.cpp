/*
 * Answers each setting from the managed configuration when that forces a value, and from the user
 * defaults otherwise. The getters share one lookup by AppConfigType. The setters write the user
 * defaults alone, so a getter can go on giving the forced value after a set.
 */
#include "app/foundation/core/SettingConfigHelper.h"

#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/UserDefaultHelper.h"

namespace kuldar {

namespace {

// The key is dereferenced unchecked, so a type passed here must have a user default key.
bool isSettingEnabled(AppConfigType type) {
    const AppConfigOptionValue option = AppConfigManager::shared().optionValueFor(type);
    const std::optional<bool> forced = boolValue(option);
    if (!forced) return UserDefaultHelper::boolValue(*userDefaultKey(type));
    // The stored value says the user dismissed Getting Started; forcing it on means it is shown.
    return type == AppConfigType::GettingStartedToggle ? !*forced : *forced;
}

}  // namespace

bool SettingConfigHelper::hasDismissedGettingStarted() { return isSettingEnabled(AppConfigType::GettingStartedToggle); }

void SettingConfigHelper::setHasDismissedGettingStarted(bool dismissed) {
    UserDefaultHelper::setBool(dismissed, UserDefaultKey::hasDismissedGettingStarted);
}

bool SettingConfigHelper::isShowFindMyRobotPopup() { return isSettingEnabled(AppConfigType::FindMyRobotToggle); }

void SettingConfigHelper::setIsShowFindMyRobotPopup(bool show) {
    UserDefaultHelper::setBool(show, UserDefaultKey::showFindMyRobotPopup);
}

bool SettingConfigHelper::isDisplayTextToSpeechControlInActivityStep() {
    return isSettingEnabled(AppConfigType::ActivityTTSToggle);
}

void SettingConfigHelper::setIsDisplayTextToSpeechControlInActivityStep(bool display) {
    UserDefaultHelper::setBool(display, UserDefaultKey::displayTextToSpeechControlInActivityStep);
}

}  // namespace kuldar
