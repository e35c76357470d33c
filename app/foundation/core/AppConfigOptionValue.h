#pragma once

#include <QString>

#include <optional>
#include <variant>

namespace kuldar {

// How a school's device management sets a settings toggle.
enum class AppConfigOptionValue {
    ForceOn = 0,
    ForceOff = 1,
    AllowUserControl = 2,
};

// The option's text in the managed configuration ("force on").
QString managedString(AppConfigOptionValue value);
// The option of a managed text, compared exactly; none for any other text.
std::optional<AppConfigOptionValue> appConfigOptionValueFromManagedString(const QString& text);
// The Bool a forced option stands for; none when the user decides.
std::optional<bool> boolValue(AppConfigOptionValue value);

// One entry of the managed settings: a Bool or an option, whatever the key's usual kind.
using AppConfigValue = std::variant<bool, AppConfigOptionValue>;

}  // namespace kuldar
