/*
 * Converts a theme option from its stored number, and into its title and interface style. The case
 * numbers must stay equal to the enum's values, because ThemeManager stores an option by casting
 * it.
 */
#include "app/ui/screens/ThemeOption.h"

#include "app/foundation/core/Macros.h"

namespace kuldar {

std::optional<ThemeOption> ThemeOptions::fromRawValue(qint64 value) {
    switch (value) {
    case 0: return ThemeOption::system;
    case 1: return ThemeOption::dark;
    case 2: return ThemeOption::light;
    // A stored 3 or -1 ends here; ThemeManager::currentThemeOption then answers system.
    default: return std::nullopt;
    }
}

QString ThemeOptions::title(ThemeOption option) {
    const QString comment = QStringLiteral("Theme options");
    switch (option) {
    case ThemeOption::system: return Macros::trovString(QStringLiteral("System Default"), comment);
    case ThemeOption::dark: return Macros::trovString(QStringLiteral("Dark"), comment);
    case ThemeOption::light: return Macros::trovString(QStringLiteral("Light"), comment);
    }
    // Reached only by a value cast from outside the enum. Leaving out a default lets compilers
    // warn about an unhandled option.
    return {};
}

// Note the crossing: the dark option is the dark style, the light option the light style.
InterfaceStyle ThemeOptions::interfaceStyle(ThemeOption option) {
    switch (option) {
    case ThemeOption::system: return InterfaceStyle::Unspecified;
    case ThemeOption::dark: return InterfaceStyle::Dark;
    case ThemeOption::light: return InterfaceStyle::Light;
    }
    return InterfaceStyle::Unspecified;
}

}  // namespace kuldar
