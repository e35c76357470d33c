/*
 * Builds the two lines of the footer from the build's version, the active configuration and the
 * system's name. The overloads without parameters collect the real values and pass them to those
 * that only put text together.
 */
#include "app/shell/settings/SettingsFooter.h"

#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/foundation/config/ConfigManager.h"

#include <QSysInfo>

#ifndef KQ_APP_VERSION
// Used when the build does not define a version of its own.
#define KQ_APP_VERSION "0"
#endif

namespace kuldar {

QString SettingsFooter::text() {
    const std::optional<ConfigModel>& active = ConfigManager::sharedInstance().configModel();
    return text(applicationVersion(), active ? active->environmentName : QString(), operatingSystem());
}

QString SettingsFooter::text(const QString& version, const QString& environment, const QString& system) {
    const QString appLine = localizedFormat(QStringLiteral("App Version %@ %@"), {version, environment});
    const QString systemLine = localized(QStringLiteral("Operating System")) + QLatin1Char(' ') + system;
    return appLine + QLatin1Char('\n') + systemLine;
}

QString SettingsFooter::applicationVersion() { return QStringLiteral(KQ_APP_VERSION); }

QString SettingsFooter::operatingSystem() {
    return operatingSystem(QSysInfo::prettyProductName(), QSysInfo::productVersion());
}

QString SettingsFooter::operatingSystem(const QString& prettyName, const QString& version) {
    // Qt answers "unknown" when it cannot tell the version, which is treated like no version at
    // all.
    const bool unknownVersion = version.isEmpty() || version == QLatin1String("unknown");
    // "Debian GNU/Linux 12 (bookworm)" with "12" stays as it is, while a name "Example OS" with
    // "5" becomes "Example OS (5)".
    if (unknownVersion || prettyName.contains(version)) return prettyName;
    return prettyName + QStringLiteral(" (") + version + QLatin1Char(')');
}

}  // namespace kuldar
