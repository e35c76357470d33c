/*
 * Translates a toggle's option to and from its managed text, and to the Bool it forces.
 */
#include "app/foundation/core/AppConfigOptionValue.h"

namespace kuldar {

QString managedString(AppConfigOptionValue value) {
    switch (value) {
    case AppConfigOptionValue::ForceOn: return QStringLiteral("force on");
    case AppConfigOptionValue::ForceOff: return QStringLiteral("force off");
    case AppConfigOptionValue::AllowUserControl: return QStringLiteral("allow user control");
    }
    return {};
}

// Tries each option's managedString in turn, so both directions share one spelling: "force on" is
// found, "Force On" is not. An option added to the enum must join this list too, or its text is
// not recognised.
std::optional<AppConfigOptionValue> appConfigOptionValueFromManagedString(const QString& text) {
    for (AppConfigOptionValue value :
         {AppConfigOptionValue::ForceOn, AppConfigOptionValue::ForceOff, AppConfigOptionValue::AllowUserControl})
        if (managedString(value) == text) return value;
    return std::nullopt;
}

std::optional<bool> boolValue(AppConfigOptionValue value) {
    switch (value) {
    case AppConfigOptionValue::ForceOn: return true;
    case AppConfigOptionValue::ForceOff: return false;
    case AppConfigOptionValue::AllowUserControl: return std::nullopt;
    }
    return std::nullopt;
}

}  // namespace kuldar
