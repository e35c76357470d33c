#pragma once

#include "app/account/SettingsModel.h"

#include <QFuture>
#include <QString>

#include <memory>

namespace kuldar {

class Profile;
class UserDefaults;

// Posted (no sender, no user info) after a sign-in or a sign-out: whenever the signed-in user
// changes. Observers take the new user's settings from AccountManager.
inline const QString LoginChangedNotification = QStringLiteral("LoginChangedNotification");

// The signed-in user and their settings. Accounts are not built yet: nobody is ever signed in, so
// the settings are always the guest's, kept in the user defaults under "Guest_SettingsModel" as
// the record's dictionary in JSON text.
// The accounts subsystem replaces this class behind the same members.
//
// Main thread only.
class AccountManager {
public:
    static inline const QString guestSettingsKey = QStringLiteral("Guest_SettingsModel");

    // The one manager, over the standard user defaults; made on first use.
    static AccountManager& sharedInstance();

    // Makes the stored guest settings current; without any (or with a stored value that is not a
    // JSON object) a record with the defaults is made current and stored.
    explicit AccountManager(UserDefaults& defaults);
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // The signed-in user: none.
    const Profile* currentUser() const { return nullptr; }

    // The current user's settings. Every holder of the pointer sees the same record; a change
    // reaches the user defaults only through saveSettings.
    std::shared_ptr<SettingsModel> settings() const { return settings_; }
    // Writes the record to the user defaults at once and makes it the current settings. The
    // future is already finished. A null record changes nothing.
    QFuture<void> saveSettings(const std::shared_ptr<SettingsModel>& settings);

private:
    void loadSettings();

    UserDefaults& defaults_;
    std::shared_ptr<SettingsModel> settings_;
};

}  // namespace kuldar
