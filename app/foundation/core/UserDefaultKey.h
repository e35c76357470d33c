#pragma once

#include <QString>

#include <array>

namespace kuldar {

// Every device preference the application keeps in the standard user defaults. The raw keys are stored
// data: changing one loses what users stored under it.
enum class UserDefaultKey {
    theme,
    targetPlatform,
    speechVoiceName,
    speechVoiceID,
    hasDismissedGettingStarted,
    showFindMyRobotPopup,
    displayTextToSpeechControlInActivityStep,
    enableNoUserDataMode,
    disableCommunityActivitiesTabInNoDataMode,
    firstTimeOfFirstProgram,
};

inline constexpr std::array<UserDefaultKey, 10> allUserDefaultKeys{
    UserDefaultKey::theme,
    UserDefaultKey::targetPlatform,
    UserDefaultKey::speechVoiceName,
    UserDefaultKey::speechVoiceID,
    UserDefaultKey::hasDismissedGettingStarted,
    UserDefaultKey::showFindMyRobotPopup,
    UserDefaultKey::displayTextToSpeechControlInActivityStep,
    UserDefaultKey::enableNoUserDataMode,
    UserDefaultKey::disableCommunityActivitiesTabInNoDataMode,
    UserDefaultKey::firstTimeOfFirstProgram,
};

// The key under which the preference is stored.
QString rawValue(UserDefaultKey key);

}  // namespace kuldar
