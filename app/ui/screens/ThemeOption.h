#pragma once

#include "app/platform/TraitCollection.h"

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The user's choice of look, stored as its number: follow the system, always dark, always light.
enum class ThemeOption : int { system = 0, dark = 1, light = 2 };

class ThemeOptions {
public:
    // The picker's rows, in this order.
    static QList<ThemeOption> all() { return {ThemeOption::system, ThemeOption::dark, ThemeOption::light}; }
    // None outside 0 to 2.
    static std::optional<ThemeOption> fromRawValue(qint64 value);
    // "System Default", "Dark", "Light" in the user's language, looked up at each call.
    static QString title(ThemeOption option);
    // What windows take: unspecified (follow the system), dark, light.
    static InterfaceStyle interfaceStyle(ThemeOption option);
};

}  // namespace kuldar
