/*
 * Gives each preference the text it is stored under, which UserDefaultHelper uses for both reading
 * and writing.
 */
#include "app/foundation/core/UserDefaultKey.h"

namespace kuldar {

QString rawValue(UserDefaultKey key) {
    // There is no default case, so a compiler that warns of unhandled enumerators can point out a
    // new key that lacks its text.
    switch (key) {
    case UserDefaultKey::theme: return QStringLiteral("KeyThemeSetting");
    case UserDefaultKey::targetPlatform: return QStringLiteral("KeyTargetPlatform");
    case UserDefaultKey::speechVoiceName: return QStringLiteral("KeySpeechVoiceName");
    // The text says Identifier where the enumerator says ID: raw keys cannot be derived from
    // enumerator names.
    case UserDefaultKey::speechVoiceID: return QStringLiteral("KeySpeechVoiceIdentifier");
    // Older than the others, and stored without their prefix.
    case UserDefaultKey::hasDismissedGettingStarted: return QStringLiteral("hasDismissedGettingStarted");
    case UserDefaultKey::showFindMyRobotPopup: return QStringLiteral("KeyShowFindMyRobotPopup");
    case UserDefaultKey::displayTextToSpeechControlInActivityStep:
        return QStringLiteral("KeyDisplayTextToSpeechControlInActivityStep");
    case UserDefaultKey::enableNoUserDataMode: return QStringLiteral("KeyEnableNoUserDataMode");
    case UserDefaultKey::disableCommunityActivitiesTabInNoDataMode:
        return QStringLiteral("KeyDisableCommunityActivitiesTabInNoDataMode");
    case UserDefaultKey::firstTimeOfFirstProgram: return QStringLiteral("KeyFirstTimeOfFirstProgram");
    }
    // Every enumerator returns above; only a number cast to the type gets here.
    return {};
}

}  // namespace kuldar
