#pragma once

#include <QString>

namespace kuldar {

// The settings screen's footer: "App Version <version> <environment>", a line break, then
// "Operating System <system>".
class SettingsFooter {
public:
    // With this build's version, the active configuration's environment name (empty without
    // one) and this computer's system.
    static QString text();
    static QString text(const QString& version, const QString& environment, const QString& system);
    // The version users read ("1.2").
    static QString applicationVersion();
    // The system's own name for itself with its version ("Debian GNU/Linux 12 (bookworm)"), the
    // version added in parentheses when the name does not already hold it.
    static QString operatingSystem();
    static QString operatingSystem(const QString& prettyName, const QString& version);
};

}  // namespace kuldar
