#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Where the application is used, as the landing page asks it. The raw values are also the
// landing page's segues and the text remembered under "OnboardingType".
enum class OnboardingType { classroom = 0, home = 1 };

namespace OnboardingTypes {
inline const QString storedKey = QStringLiteral("OnboardingType");
QString rawValue(OnboardingType type);
// None for any other text.
std::optional<OnboardingType> fromRawValue(const QString& raw);
}  // namespace OnboardingTypes

// The landing path a sign-in choice scene stands for.
enum class ChooseLoginPresentationType { Unspecified = 0, School = 1, Home = 2 };

namespace ChooseLoginPresentationTypes {
QString rawValue(ChooseLoginPresentationType type);
// Any letter case; none for any other text.
std::optional<ChooseLoginPresentationType> fromName(const QString& name);
}  // namespace ChooseLoginPresentationTypes

}  // namespace kuldar
