#pragma once

#include "app/account/SettingsModel.h"
#include "app/account/UserCredentials.h"

#include <QDateTime>
#include <QFuture>
#include <QString>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

class AuthorizationTokenReceiver;
class CredentialStore;
class Error;
class Profile;
class UserDefaults;

// Posted (no sender, no user info) after a sign-in or a sign-out: whenever the signed-in user
// changes. Observers take the new user's settings from AccountManager.
inline const QString LoginChangedNotification = QStringLiteral("LoginChangedNotification");

// Who is signed in, their credentials and their settings. This is the least of the accounts
// subsystem, which replaces it behind the same members: nothing here talks to the service (no
// sign-in by password, no profile fetch, no token refresh). The credentials live in a
// CredentialStore (in memory until the keychain is behind it); a sign-in hands the token to the
// content service client through its AuthorizationTokenReceiver. The settings are always the
// guest's, kept in the user defaults under "Guest_SettingsModel" as the record's dictionary in
// JSON text.
//
// A guest (nobody signed in) answers no, none and NO.
//
// Main thread only.
class AccountManager {
public:
    static inline const QString guestSettingsKey = QStringLiteral("Guest_SettingsModel");
    static inline const QString errorDomain = QStringLiteral("AccountManager");
    // The credential store's entry of the sign-in.
    static inline const QString credentialsService = QStringLiteral("AccountManager");
    static inline const QString credentialsAccount = QStringLiteral("cached_credentials");
    static inline const QString instructorAccountType = QStringLiteral("User_Instructor");
    static inline const QString studentAccountType = QStringLiteral("User_Student");
    static inline const QString currentClassCodeKey = QStringLiteral("CurrentClassCodeKey");
    static inline const QString currentFamilyIdKey = QStringLiteral("CurrentFamilyIdKey");
    static inline const QString guestLoginKey = QStringLiteral("GuestLoginKey");

    // The one manager, over the standard user defaults and a credential store in memory; made on
    // first use.
    static AccountManager& sharedInstance();

    // Makes the stored guest settings current; without any (or with a stored value that is not a
    // JSON object) a record with the defaults is made current and stored. Reads the class code
    // and family id back. Without a store, credentials are kept in memory.
    explicit AccountManager(UserDefaults& defaults, std::shared_ptr<CredentialStore> credentialStore = nullptr);
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // Who is handed the token at sign-in and none at sign-out (not owned; none to stop).
    void setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) { tokenReceiver_ = receiver; }
    AuthorizationTokenReceiver* authorizationTokenReceiver() const { return tokenReceiver_; }

    // The signed-in user, or none.
    const Profile* currentUser() const { return currentUser_.get(); }
    // Until the accounts subsystem fetches the user's record, tests (and it) set it here.
    void setCurrentUser(std::shared_ptr<const Profile> user) { currentUser_ = std::move(user); }
    bool isLoggedIn() const { return currentUser_ != nullptr; }

    // The guest flag outlives the process, so that a guest who went on to the main screens is
    // taken past the start-up screens at the next launch. Any sign-out clears it.
    void loginAsGuest() { storeGuestLogin(true); }
    void storeGuestLogin(bool guest);
    // The flag is on and no user's settings are current.
    bool isLoggedInAsGuest() const;

    // The credentials, read from the store on first use (and again while there are none).
    const std::optional<UserCredentials>& credentials() const;
    // Writes the credentials to the store (removes the entry when there are none).
    void cacheCredentials();
    // The start of every sign-in: keeps `token` (in new credentials when there are none), hands it
    // to the token receiver and sets the account type. Answers the user's profile path,
    // "instructors/me/" or "students/me/". The expiry date is left as it was.
    QString createCredentialsForUserType(const QString& accountType, const QString& token);

    // YES when the credentials hold a token that expires later than now.
    bool canAutoLogin() const;
    // YES when the credentials hold a token that expired before now.
    bool isTokenExpired() const;
    // Signs in again with the stored credentials: hands their token to the token receiver and
    // resolves with whether the user changed (NO: the accounts subsystem fetches the profile).
    // Without stored credentials it fails with an error of domain "AccountManager".
    QFuture<bool> autoLogin();
    // Signs out: the user, the class code and family id, the credentials (and their stored
    // entry) and the receiver's token go, the guest's settings become current, and
    // "LoginChangedNotification" is posted. Always resolves. logout() also clears what the user
    // kept on the device; a sign-out that must keep it passes NO.
    QFuture<void> logout() { return logoutAndClearContent(true); }
    QFuture<void> logoutAndClearContent(bool clearContent);
    // Run first by a sign-out, in the order added, while the user is still signed in: work under
    // way for the user (the challenge sync) stops before the token and the data go, and a
    // sign-out that clears deletes the user's data before the next person can see it. The layers
    // above add theirs at start-up.
    void addBeforeSignOut(std::function<void()> step) { beforeSignOut_.push_back({std::move(step), false}); }
    void addClearOnSignOut(std::function<void()> step) { beforeSignOut_.push_back({std::move(step), true}); }
    // YES for the service's codes that mean the sign-in is no good (31, 32, 63, 403), whatever
    // the error's domain.
    static bool shouldLogoutOnError(const Error& error);

    // The class code and family id of a learner signed in by class code, mirrored in the user
    // defaults (none removes the key).
    const std::optional<QString>& currentClassCode() const { return currentClassCode_; }
    void setCurrentClassCode(const std::optional<QString>& code);
    const std::optional<QString>& currentFamilyId() const { return currentFamilyId_; }
    void setCurrentFamilyId(const std::optional<QString>& familyId);

    // The current user's settings. Every holder of the pointer sees the same record; a change
    // reaches the user defaults only through saveSettings.
    std::shared_ptr<SettingsModel> settings() const { return settings_; }
    // Writes the record to the user defaults at once and makes it the current settings. The
    // future is already finished. A null record changes nothing.
    QFuture<void> saveSettings(const std::shared_ptr<SettingsModel>& settings);

    // Tutorials: kind 1 is the application's first-run tutorial, started at launch. A learner
    // signed in by class code never gets one; the other kinds come with the screens that run them
    // and answer NO until then.
    static constexpr int applicationTutorial = 1;
    bool shouldStartTutorial(int kind) const;
    // The kind of the tutorial in progress, 0 for none; in memory only.
    void startTutorial(int kind) { tutorialState_ = kind; }
    int tutorialState() const { return tutorialState_; }

    // What "now" is for the token's expiry; tests set their own clock.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

private:
    void loadSettings();
    std::optional<QString> storedText(const QString& key) const;
    void storeText(const QString& key, const std::optional<QString>& value);
    void handTokenOver(const std::optional<QString>& token);

    UserDefaults& defaults_;
    std::shared_ptr<CredentialStore> credentialStore_;
    AuthorizationTokenReceiver* tokenReceiver_ = nullptr;
    std::shared_ptr<SettingsModel> settings_;
    std::shared_ptr<const Profile> currentUser_;
    mutable std::optional<UserCredentials> credentials_;
    std::optional<QString> currentClassCode_;
    std::optional<QString> currentFamilyId_;
    int tutorialState_ = 0;
    struct SignOutStep {
        std::function<void()> run;
        bool clearsContent;
    };
    std::vector<SignOutStep> beforeSignOut_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTimeUtc(); };
};

}  // namespace kuldar
