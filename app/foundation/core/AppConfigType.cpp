/*
 * Ties each managed feature to its key text and, for the settings toggles, to the user's own
 * preference. Both tables are switches, and the reverse lookup and the test for a toggle are
 * derived from them, so each fact is written once.
 */
#include "app/foundation/core/AppConfigType.h"

namespace kuldar {

QString rawValue(AppConfigType type) {
    switch (type) {
    case AppConfigType::AccountCreation: return QStringLiteral("Account Creation");
    case AppConfigType::ClassCodeSignIn: return QStringLiteral("Class Code Sign In");
    case AppConfigType::CleverSignIn: return QStringLiteral("Clever Sign In");
    case AppConfigType::GoogleSignIn: return QStringLiteral("Google Sign In");
    case AppConfigType::AppleSignIn: return QStringLiteral("Apple Sign In");
    case AppConfigType::StandardAccountSignIn: return QStringLiteral("Standard Account Sign In");
    case AppConfigType::GettingStartedToggle: return QStringLiteral("Getting started toggle in settings");
    case AppConfigType::FindMyRobotToggle: return QStringLiteral("Find my Robot toggle in settings");
    case AppConfigType::ActivityTTSToggle: return QStringLiteral("Activity TTS toggle in settings");
    case AppConfigType::CommunityActivitiesTab: return QStringLiteral("Community Activities Tab");
    }
    return {};
}

std::optional<AppConfigType> appConfigTypeFromRawValue(const QString& key) {
    // Goes through allAppConfigTypes, so a feature left out of that array is never found by its
    // key.
    for (AppConfigType type : allAppConfigTypes)
        if (rawValue(type) == key) return type;
    return std::nullopt;
}

// Having a preference is what makes a feature a toggle. A new toggle without a case in
// userDefaultKey would count as a plain allowed-or-not feature, and its default would be true
// instead of an option.
bool isOptionType(AppConfigType type) { return userDefaultKey(type).has_value(); }

std::optional<UserDefaultKey> userDefaultKey(AppConfigType type) {
    switch (type) {
    case AppConfigType::GettingStartedToggle: return UserDefaultKey::hasDismissedGettingStarted;
    case AppConfigType::FindMyRobotToggle: return UserDefaultKey::showFindMyRobotPopup;
    case AppConfigType::ActivityTTSToggle: return UserDefaultKey::displayTextToSpeechControlInActivityStep;
    default: return std::nullopt;
    }
}

}  // namespace kuldar
