/*
 * Turns the two onboarding enums into text and back; each way back compares against rawValue, so
 * the spellings stand in one place.
 */
#include "app/account/signin/OnboardingType.h"

namespace kuldar {

QString OnboardingTypes::rawValue(OnboardingType type) {
    return type == OnboardingType::classroom ? QStringLiteral("OnboardingClassroomLogin") : QStringLiteral("OnboardingHomeLogin");
}

// The match is exact, letter case included: "onboardinghomelogin" gives none.
std::optional<OnboardingType> OnboardingTypes::fromRawValue(const QString& raw) {
    for (OnboardingType type : {OnboardingType::classroom, OnboardingType::home})
        if (raw == rawValue(type)) return type;
    return std::nullopt;
}

QString ChooseLoginPresentationTypes::rawValue(ChooseLoginPresentationType type) {
    switch (type) {
    case ChooseLoginPresentationType::School: return QStringLiteral("school");
    case ChooseLoginPresentationType::Home: return QStringLiteral("home");
    // Leaves the switch for the final return, which also serves a value outside the enum.
    case ChooseLoginPresentationType::Unspecified: break;
    }
    return QStringLiteral("unspecified");
}

std::optional<ChooseLoginPresentationType> ChooseLoginPresentationTypes::fromName(const QString& name) {
    // Lowering the input is enough, since the raw values are lower case: "Home" becomes "home" and
    // matches.
    const QString lower = name.toLower();
    for (ChooseLoginPresentationType type :
         {ChooseLoginPresentationType::Unspecified, ChooseLoginPresentationType::School, ChooseLoginPresentationType::Home})
        if (lower == rawValue(type)) return type;
    return std::nullopt;
}

}  // namespace kuldar
