#pragma once

#include "app/foundation/core/UserDefaultKey.h"

#include <QString>

#include <array>
#include <optional>

namespace kuldar {

// The features a school's device management can switch: six ways to sign in or create an
// account and the community tab (each allowed or not), and three settings toggles (forced on,
// forced off or left to the user).
enum class AppConfigType {
    AccountCreation = 0,
    ClassCodeSignIn = 1,
    CleverSignIn = 2,
    GoogleSignIn = 3,
    AppleSignIn = 4,
    StandardAccountSignIn = 5,
    GettingStartedToggle = 6,
    FindMyRobotToggle = 7,
    ActivityTTSToggle = 8,
    CommunityActivitiesTab = 9,
};

inline constexpr std::array<AppConfigType, 10> allAppConfigTypes{
    AppConfigType::AccountCreation,      AppConfigType::ClassCodeSignIn,      AppConfigType::CleverSignIn,
    AppConfigType::GoogleSignIn,         AppConfigType::AppleSignIn,          AppConfigType::StandardAccountSignIn,
    AppConfigType::GettingStartedToggle, AppConfigType::FindMyRobotToggle,    AppConfigType::ActivityTTSToggle,
    AppConfigType::CommunityActivitiesTab,
};

// The key of the feature in the managed configuration ("Account Creation").
QString rawValue(AppConfigType type);
// The feature of a managed key, compared exactly (letter case included); none for any other text.
std::optional<AppConfigType> appConfigTypeFromRawValue(const QString& key);
// Whether the feature is one of the three settings toggles, whose value is an option.
bool isOptionType(AppConfigType type);
// The user's own preference behind a settings toggle; none for the other features.
std::optional<UserDefaultKey> userDefaultKey(AppConfigType type);

}  // namespace kuldar
