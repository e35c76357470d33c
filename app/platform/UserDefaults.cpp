/*
 * Keeps preferences in an INI file through one QSettings object. The typed readers look a key up
 * and hand back the caller's fallback when it is absent, and the bool and number readers also when
 * the text does not convert. Both writers change the settings and then go through written(), which
 * syncs the file before it tells listeners, so a listener that reads the key sees its new state.
 */
#include "app/platform/UserDefaults.h"

#include "app/platform/NotificationCenter.h"
#include "app/platform/PrivateFiles.h"

#include <QFileInfo>
#include <QStandardPaths>

namespace kuldar {

UserDefaults::UserDefaults(const QString& filePath, QObject* parent)
    : QObject(parent), settings_(filePath, QSettings::IniFormat) {}

UserDefaults& UserDefaults::standard() {
    // Built on the first call, which also fixes the path. The folder depends on the application's
    // name, so that must be set earlier.
    static UserDefaults defaults(QStandardPaths::writableLocation(QStandardPaths::AppConfigLocation) +
                                 QStringLiteral("/defaults.conf"));
    return defaults;
}

bool UserDefaults::contains(const QString& key) const { return settings_.contains(key); }

QVariant UserDefaults::object(const QString& key) const { return settings_.value(key); }

// Values come back from the file as text, so each reader converts and falls back when the text
// is not of its type.
bool UserDefaults::boolValue(const QString& key, bool fallback) const {
    const QVariant value = settings_.value(key);
    if (!value.isValid()) return fallback;
    // A bool set in this run becomes "true" or "false" here, and one loaded from the file is
    // already text, so one comparison serves both.
    const QString text = value.toString().toLower();
    if (text == QLatin1String("true") || text == QLatin1String("1")) return true;
    if (text == QLatin1String("false") || text == QLatin1String("0")) return false;
    return fallback;
}

qint64 UserDefaults::integer(const QString& key, qint64 fallback) const {
    bool ok = false;
    // An absent key converts with ok false, just like malformed text: "12" gives 12, "abc" gives
    // the fallback.
    const qint64 value = settings_.value(key).toLongLong(&ok);
    return ok ? value : fallback;
}

double UserDefaults::doubleValue(const QString& key, double fallback) const {
    bool ok = false;
    const double value = settings_.value(key).toDouble(&ok);
    return ok ? value : fallback;
}

QString UserDefaults::string(const QString& key, const QString& fallback) const {
    // A stored empty string is valid and comes back as it is, without the fallback.
    const QVariant value = settings_.value(key);
    return value.isValid() ? value.toString() : fallback;
}

void UserDefaults::setObject(const QString& key, const QVariant& value) {
    settings_.setValue(key, value);
    written(key);
}

void UserDefaults::remove(const QString& key) {
    settings_.remove(key);
    written(key);
}

void UserDefaults::written(const QString& key) {
    // Made owner-only before the first write: the settings keep the class code, and the file
    // keeps its mode when it is written again.
    const QString path = settings_.fileName();
    if (!QFileInfo::exists(path) && PrivateFiles::makeFolder(QFileInfo(path).absolutePath())) PrivateFiles::makeFile(path);
    settings_.sync();
    // A failed write is only logged, and listeners are still told of the change.
    if (settings_.status() != QSettings::NoError)
        qWarning("Could not write the user defaults to %s", qPrintable(settings_.fileName()));
    emit changed(key);
    NotificationCenter::defaultCenter().post(didChangeNotification, this, {{QStringLiteral("key"), key}});
}

}  // namespace kuldar
