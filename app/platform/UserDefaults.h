#pragma once

#include <QObject>
#include <QSettings>
#include <QString>
#include <QVariant>

#include <memory>

namespace kuldar {

// The user's preferences in one settings file under the XDG configuration folder. Every write
// reaches the file at once, then emits `changed` and posts `didChangeNotification`.
class UserDefaults : public QObject {
    Q_OBJECT
public:
    static inline const QString didChangeNotification = QStringLiteral("UserDefaultsDidChangeNotification");

    // Keeps its values in `filePath` (INI format).
    explicit UserDefaults(const QString& filePath, QObject* parent = nullptr);

    // The application's defaults: "defaults.conf" in the application's configuration folder.
    static UserDefaults& standard();

    bool contains(const QString& key) const;
    QVariant object(const QString& key) const;
    bool boolValue(const QString& key, bool fallback = false) const;
    qint64 integer(const QString& key, qint64 fallback = 0) const;
    double doubleValue(const QString& key, double fallback = 0) const;
    QString string(const QString& key, const QString& fallback = {}) const;

    void setObject(const QString& key, const QVariant& value);
    void setBool(const QString& key, bool value) { setObject(key, value); }
    void setInteger(const QString& key, qint64 value) { setObject(key, value); }
    void setDouble(const QString& key, double value) { setObject(key, value); }
    void setString(const QString& key, const QString& value) { setObject(key, value); }
    void remove(const QString& key);

    QString filePath() const { return settings_.fileName(); }

signals:
    void changed(const QString& key);

private:
    void written(const QString& key);

    QSettings settings_;
};

}  // namespace kuldar
