#pragma once

#include "app/foundation/core/AppConfigOptionValue.h"
#include "app/foundation/core/AppConfigType.h"

#include <QJsonObject>
#include <QMap>
#include <QObject>

namespace kuldar {

class ManagedConfigurationSource;
class UserDefaults;

// The features a school's device management switches on or off, over built-in defaults. The
// managed dictionary is read again on every change of the user defaults and of the managed file;
// readers and the reload both run on the main thread.
class AppConfigManager : public QObject {
    Q_OBJECT
public:
    // Key text -> Bool or option.
    using Settings = QMap<QString, AppConfigValue>;

    // Reads `source` at once and again whenever it or `defaults` change. Takes `source` over.
    AppConfigManager(UserDefaults& defaults, ManagedConfigurationSource* source, QObject* parent = nullptr);

    // The application's manager, over the standard user defaults and the system's managed file.
    // Created on first use, on the main thread, and kept for the whole process.
    static AppConfigManager& shared();

    // Every sign-in and account feature allowed, the community tab shown, the toggles left to
    // the user.
    static Settings defaultSettings();

    const Settings& settings() const { return settings_; }
    void setSettings(Settings settings) { settings_ = std::move(settings); }

    // The entry's Bool; false when the entry is missing or holds an option.
    bool boolValueFor(AppConfigType type) const;
    // The entry's option; force on when the entry is missing or holds a Bool.
    AppConfigOptionValue optionValueFor(AppConfigType type) const;
    AppConfigOptionValue optionValueFor(const QString& key) const;

    // Reads the managed dictionary into the settings. A call from another thread is carried out
    // later on the manager's own (main) thread.
    void reload();

    // `settings` with a managed dictionary over them: its entries of known keys only, each as the
    // key's kind reads it; anything else is passed over.
    static Settings applied(Settings settings, const QJsonObject& managed);

private:
    void apply(const QJsonObject& managed);

    ManagedConfigurationSource* source_;
    Settings settings_;
};

}  // namespace kuldar
