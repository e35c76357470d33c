#pragma once

#include "app/account/CachedUserFile.h"
#include "app/account/SettingsModel.h"
#include "app/account/UserCredentials.h"

#include <QDate>
#include <QDateTime>
#include <QFuture>
#include <QJsonObject>
#include <QPromise>
#include <QString>
#include <QVariant>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kuldar {

class AccountRequests;
class AuthorizationTokenReceiver;
class ClassContainerModel;
class CleverUserModel;
class CredentialStore;
class Error;
class InstructorModel;
class Profile;
class UserDefaults;
class UserModel;

// Posted (no sender, no user info) when the signed-in user changes: after each completed profile
// fetch and after a sign-out. Observers take the new user's settings from AccountManager.
inline const QString LoginChangedNotification = QStringLiteral("LoginChangedNotification");
// Posted (no sender, no user info) after the sign-out that follows the account's deletion.
inline const QString DeletedAccountNotification = QStringLiteral("DeletedAccountNotification");

// The Clever route's answer: the service's token, the Clever account it was asked for, and
// whether the user has accepted the terms (as the service gave it; none when it did not say).
struct CleverLoginReply {
    std::optional<QString> token;
    std::shared_ptr<CleverUserModel> user;
    QVariant privacyAccepted;
};

// Who is signed in: signs users in (password, OAuth token, Clever, class code, stored
// credentials), keeps their record and credentials across launches (the credentials in a
// CredentialStore, the record in a CachedUserFile), hands the token to the content service client
// through its AuthorizationTokenReceiver, and signs out. The service is reached through
// AccountRequests, installed with setRequests. It sends the account requests that sign nobody in
// (sign-up, terms, parent permission, activation, age and password checks, deletion;
// AccountManagerRegistration.cpp).
//
// The settings follow the user (AccountManagerSettings.cpp): the guest's under
// "Guest_SettingsModel", each user's under "<identifier>_SettingsModel", the record's dictionary
// in JSON text in the user defaults; they answer which tutorial to start, whether to ask for a
// review and whether a one-time popup was seen.
//
// The stored credentials are read once, when the manager is made; credentialsRead() settles when
// that read has ended, with the returning user's settings current.
//
// A guest (nobody signed in) answers no, none and NO. Main thread only.
class AccountManager {
public:
    static inline const QString guestSettingsKey = QStringLiteral("Guest_SettingsModel");
    // A user's settings are kept under their identifier followed by this.
    static inline const QString settingsKeySuffix = QStringLiteral("_SettingsModel");
    // The text-program tutorial is done: one flag for the device, shared by every user.
    static inline const QString textProgramTutorialFinishedKey = QStringLiteral("text_program_tutorial_finished");
    // Set from outside the application: the tutorials and one-time popups start again.
    static inline const QString resetKey = QStringLiteral("com.kuldar.trov.reset");
    // The groups a learner's parent is asked to allow.
    static inline const QString publicCreatorsGroup = QStringLiteral("Public creators");
    static inline const QString postCommentsGroup = QStringLiteral("Post comments");
    static inline const QString errorDomain = QStringLiteral("AccountManager");
    // The credential store's entry of the sign-in.
    static inline const QString credentialsService = QStringLiteral("AccountManager");
    static inline const QString credentialsAccount = QStringLiteral("cached_credentials");
    static inline const QString instructorAccountType = QStringLiteral("User_Instructor");
    static inline const QString studentAccountType = QStringLiteral("User_Student");
    static inline const QString currentClassCodeKey = QStringLiteral("CurrentClassCodeKey");
    static inline const QString currentFamilyIdKey = QStringLiteral("CurrentFamilyIdKey");
    static inline const QString guestLoginKey = QStringLiteral("GuestLoginKey");

    // What ends a session: the user signing out, an expired token, the account's deletion.
    enum class UserAction { SignOut = 0, TokenExpired = 1, AccountDeleted = 2 };

    // The one manager, over the standard user defaults, the installed credential store (see
    // installSharedCredentialStore; in memory without one) and the data folder's "user"; made on
    // first use.
    static AccountManager& sharedInstance();
    // The store the shared manager is made over; install it before the first use.
    static void installSharedCredentialStore(std::shared_ptr<CredentialStore> store);

    // Makes the stored guest settings current (the defaults when none are stored), reads the class
    // code and family id back and starts reading the stored credentials; once read, the user of
    // the cached file in `userFolder` is restored with them. Without a store credentials are kept
    // in memory; without a folder no user record is kept.
    explicit AccountManager(UserDefaults& defaults, std::shared_ptr<CredentialStore> credentialStore = nullptr,
                            QString userFolder = {});
    ~AccountManager();
    AccountManager(const AccountManager&) = delete;
    AccountManager& operator=(const AccountManager&) = delete;

    // Who is handed the token at sign-in and none at sign-out (not owned; none to stop).
    void setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) { tokenReceiver_ = receiver; }
    AuthorizationTokenReceiver* authorizationTokenReceiver() const { return tokenReceiver_; }
    // How the service is reached (not owned). Without it every sign-in fails.
    void setRequests(AccountRequests* requests) { requests_ = requests; }

    // Settles once the stored credentials have been read at start.
    QFuture<void> credentialsRead() const;

    // The signed-in user, or none; while none is held but credentials are, the cached file is read.
    const Profile* currentUser() const;
    // The held user (tests set their own).
    void setCurrentUser(std::shared_ptr<Profile> user) { currentUser_ = std::move(user); }
    bool isLoggedIn() const { return currentUser_ != nullptr; }

    // The guest flag outlives the process, so that a guest who went on to the main screens is
    // taken past the start-up screens at the next launch. Any sign-out clears it.
    void loginAsGuest() { storeGuestLogin(true); }
    void storeGuestLogin(bool guest);
    // The flag is on and no user's settings are current.
    bool isLoggedInAsGuest() const;

    // --- Sign-in. Each resolves with whether the user changed (NO when the same user signed in
    // again) once the profile is fetched, the user's settings current and the record kept.

    // A failure signs out, keeping the user's content, then rejects.
    QFuture<bool> loginWithUsername(const QString& username, const QString& password);
    // {"channel", "token"}: resolves with the user-changed flag, or with {"privacyAccepted": false}
    // when the user must accept the terms first (the profile path waits in acceptTermsLoginURL).
    // A failure signs out, keeping the user's content, then rejects.
    QFuture<QVariant> loginWithOAuthParams(const QVariantMap& params);
    // After the Clever redirect: "teacher" or "instructor" signs in as an instructor.
    QFuture<bool> loginFromCleverWithToken(const QString& token, const QString& type);
    QFuture<CleverLoginReply> loginWithCleverUser(const std::shared_ptr<CleverUserModel>& user, const QString& token);
    // The class-code routes; each resolves with the reply as it came and signs nobody in.
    QFuture<QJsonObject> rurorivadDetailsWithClassCode(const QString& classCode);
    QFuture<QJsonObject> rurorivadRegistrationWithClassCode(const QString& classCode, const QString& firstName,
                                                            const QString& initial, bool isCollision);
    QFuture<QJsonObject> rurorivadLoginWithClassCode(const QString& classCode, const QString& firstName, const QString& initial);
    // A learner's sign-in with the class-code route's token; a failure that means the sign-in is
    // no good signs out, keeping the user's content.
    QFuture<bool> loginWithRurorivadToken(const QString& token);
    // Signs in again with the stored credentials; fails without them. As the class-code sign-in
    // on failure.
    QFuture<bool> autoLogin();
    // The common end of every sign-in, after createCredentialsForUserType.
    QFuture<bool> internalLoginWithURL(const QString& profilePath);
    // The start of every sign-in: keeps `token` (in new credentials when there are none), hands it
    // to the token receiver and sets the account type. Answers the user's profile path,
    // "instructors/me/" or "students/me/". The expiry date is left as it was.
    QString createCredentialsForUserType(const QString& accountType, const QString& token);
    // Asks the service for a new token (not awaited by anyone). A good reply becomes the stored
    // credentials and the client's token, as long as the credentials still hold the token it was
    // asked with; anything else keeps the credentials as they are.
    void refreshToken();
    // Reads the current teacher's classes, page after page, keeping the active ones.
    QFuture<void> getClassList();
    // The profile path an OAuth sign-in keeps while the terms wait to be accepted.
    const std::optional<QString>& acceptTermsLoginURL() const { return acceptTermsLoginURL_; }

    // The credentials held, or none.
    const std::optional<UserCredentials>& credentials() const { return credentials_; }
    // Writes the credentials to the store (removes the entry when there are none).
    void cacheCredentials();
    // Reads the stored credentials again (a sign-in held in memory stays).
    void readStoredCredentials();

    // YES when the credentials hold a token that expires later than now.
    bool canAutoLogin() const;
    // YES when the credentials hold a token that expired before now.
    bool isTokenExpired() const;

    // --- Sign-out. Always resolves; the steps added by the layers above run within it.
    QFuture<void> logout() { return logoutAndClearContent(true); }
    // With YES the held user goes first; the user's content stays.
    QFuture<void> logoutAndClearUser(bool clearUser);
    QFuture<void> logoutAndClearContent(bool clearContent) { return excuteUserAction(UserAction::SignOut, clearContent); }
    QFuture<void> logoutByTokenExpired() { return excuteUserAction(UserAction::TokenExpired, true); }
    QFuture<void> excuteUserAction(UserAction action, bool clearContent);
    // Run first by a sign-out, in the order added, while the user is still signed in: work under
    // way for the user (the challenge sync) stops before the token and the data go.
    void addBeforeSignOut(std::function<void()> step) { beforeSignOut_.push_back(std::move(step)); }
    // Run by a sign-out that clears, in the order added, once the user is gone: the user's data
    // is deleted before the next person can see it.
    void addClearOnSignOut(std::function<void()> step) { clearOnSignOut_.push_back(std::move(step)); }
    // YES for the service's codes that mean the sign-in is no good (31, 32, 63, 403), whatever
    // the error's domain.
    static bool shouldLogoutOnError(const Error& error);

    // The class code, family id and class name of a learner signed in by class code; the first
    // two mirrored in the user defaults (none removes the key), the name in memory only.
    const std::optional<QString>& currentClassCode() const { return currentClassCode_; }
    void setCurrentClassCode(const std::optional<QString>& code);
    const std::optional<QString>& currentFamilyId() const { return currentFamilyId_; }
    void setCurrentFamilyId(const std::optional<QString>& familyId);
    const std::optional<QString>& currentClassName() const { return currentClassName_; }
    void setCurrentClassName(const std::optional<QString>& name) { currentClassName_ = name; }

    // The cached user file's folder and the file of the held credentials' account type.
    QString directoryPath() const { return cachedUser_.directoryPath(); }
    QString pathForCachedUser() const { return cachedUser_.pathForCachedUser(holdsStudent()); }

    // --- Settings (AccountManagerSettings.cpp).
    // The current user's settings, never none. Every holder of the pointer sees the same record;
    // a change reaches the user defaults only through saveSettings.
    std::shared_ptr<SettingsModel> settings() const { return settings_; }
    // Where the current settings are kept: "Guest_SettingsModel" or "<identifier>_SettingsModel".
    const QString& currentUserKey() const { return currentUserKey_; }
    // Makes the current user's settings current: a user's first sign-in on this device copies the
    // guest's (program and video tutorials not done), after which the guest starts afresh without
    // the first-run tutorial. A stored value that is no record gives a fresh one, saved over it.
    void loadSettings();
    // Writes the record under currentUserKey() at once and makes it the current settings. The
    // future is already finished. A null record changes nothing.
    QFuture<void> saveSettings(const std::shared_ptr<SettingsModel>& settings);
    int latestRobotConnected() const;

    // Tutorial kinds: the application's first run (started at launch, ended by the main screen),
    // the program tutorial and the canvas step after it, the text-program tutorial and the step
    // after it, the video recording.
    static constexpr int applicationTutorial = 1;
    static constexpr int programTutorial = 2;
    static constexpr int programTutorialCanvas = 3;
    static constexpr int textProgramTutorial = 4;
    static constexpr int textProgramTutorialNext = 5;
    static constexpr int videoRecordTutorial = 6;
    // NO for a learner signed in by class code and for unknown kinds.
    bool shouldStartTutorial(int kind);
    // The kind of the tutorial in progress, 0 for none; in memory only.
    void startTutorial(int kind) { tutorialState_ = kind; }
    int tutorialState() const { return tutorialState_; }
    // Records the end of the tutorial in progress (whatever `kind` says) and clears it.
    void endTutorial(int kind);
    // Offered only to a user without programs of their own; one who has some gets it marked done.
    bool shouldStartProgramTutorial();
    // Posts ShowAppReviewNotification while the review is due: not answered yet, at least 5
    // launches and 5 of the user's own programs.
    void shouldShowAppReview();
    void appReviewCompleted();
    // NO the first time (the popup is shown now), YES after.
    bool seenNoInternetPopUp();
    bool seenQRHelpPopUp();
    // When the reset flag is set: the tutorials and one-time popups of the current settings start
    // again, and the flag is cleared.
    void tryReset();

    // --- Account requests (AccountManagerRegistration.cpp). Each settles with the service's reply
    // (or as said) and fails with the service's error unchanged; none signs anybody in. Missing
    // texts are sent as "".
    QFuture<QJsonValue> learnerSubmitSignUpWithApprovalWithFirstName(const std::optional<QString>& firstName, const QDate& birthdate,
                                                                     const std::optional<QString>& username,
                                                                     const std::optional<QString>& password,
                                                                     const std::optional<QString>& parentEmail);
    QFuture<QJsonValue> learnerSubmitSignUpWithApprovalWithService(const QString& service, const QString& oAuthToken,
                                                                   const std::optional<QString>& firstName, const QDate& birthdate,
                                                                   const std::optional<QString>& username, const std::optional<QString>& email,
                                                                   const std::optional<QString>& parentEmail);
    QFuture<QJsonValue> learnerSignUpWithFirstName(const std::optional<QString>& firstName, const QDate& birthdate,
                                                   const std::optional<QString>& username, const std::optional<QString>& password,
                                                   const std::optional<QString>& email, bool subscribeToEmailUpdates, bool termOfUse,
                                                   bool privacy);
    QFuture<QJsonValue> learnerSignUpWithService(const QString& service, const QString& oAuthToken, const std::optional<QString>& firstName,
                                                 const QDate& birthdate, const std::optional<QString>& username,
                                                 const std::optional<QString>& email, bool subscribeToEmailUpdates);
    QFuture<QJsonValue> educatorSignUpWithFirstName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                                                    const std::optional<QString>& username, const std::optional<QString>& password,
                                                    const std::optional<QString>& email, bool subscribeToEmailUpdates, const QString& signature,
                                                    const QString& schoolOrOrganization, bool termOfUse, bool privacy, bool softwareConsent);
    QFuture<QJsonValue> educatorSignUpWithService(const QString& service, const QString& oAuthToken, const std::optional<QString>& firstName,
                                                  const std::optional<QString>& lastName, const std::optional<QString>& username,
                                                  const std::optional<QString>& email, bool subscribeToEmailUpdates);
    // The names go only to a service of API version 2.0.0 or later.
    QFuture<QJsonValue> parentSignUpWithFirstName(const std::optional<QString>& firstName, const std::optional<QString>& lastName,
                                                  const std::optional<QString>& username, const std::optional<QString>& password,
                                                  const std::optional<QString>& email, bool subscribeToEmailUpdates, const QString& signature,
                                                  bool termOfUse, bool privacy, bool softwareConsent);
    QFuture<QJsonValue> parentSignUpWithService(const QString& service, const QString& oAuthToken, const std::optional<QString>& username,
                                                const std::optional<QString>& email, bool subscribeToEmailUpdates);
    // After an OAuth sign-in that waits for the terms: accepts them on the profile path kept,
    // then fetches the profile (the user-changed flag). Without such a sign-in nothing is sent.
    QFuture<bool> registerAcceptTerms(bool acceptTerms, bool subscribeToEmailUpdates);
    QFuture<QJsonValue> requestParentPublishingPermission();
    QFuture<QJsonValue> requestParentCommentPermission();
    // The value is an e-mail address when `isEmailAddress`, else a user name.
    QFuture<QJsonValue> resendActivationEmail(const std::optional<QString>& value, bool isEmailAddress);
    // Asks the service once for the newsletter box's default; never fails (a failure makes it NO).
    QFuture<void> getAutoCheckNewsletterSettings();
    const std::optional<bool>& shouldAutoCheckNewsletter() const { return shouldAutoCheckNewsletter_; }
    // Whether a learner born on that day is a young child for the service; none when it does not say.
    QFuture<std::optional<bool>> checkAgeOfContent(const QDate& birthdate);
    QFuture<QJsonValue> verifyPassword(const QString& password);
    // On success the account-deleted sign-out; a failure signs nobody out.
    QFuture<void> deleteAccount();
    // The text a birth date is sent as: "yyyy-MM-dd", the calendar year.
    static QString birthdateText(const QDate& birthdate);

    // What "now" is for the token's expiry; tests set their own clock.
    void setClock(std::function<QDateTime()> now) { now_ = std::move(now); }

private:
    using Alive = std::weak_ptr<const bool>;

    // The record stored under `key`, or none when the value there is no record.
    std::shared_ptr<SettingsModel> storedSettings(const QString& key) const;
    void storeSettings(const QString& key, const SettingsModel& settings);
    // The user's own programs: the stored programs of content type 0 in the default store (the
    // content records sit above this layer, so they are counted by class name).
    static qsizetype ownProgramCount();
    std::optional<QString> storedText(const QString& key) const;
    void storeText(const QString& key, const std::optional<QString>& value);
    void handTokenOver(const std::optional<QString>& token);
    bool holdsStudent() const { return credentials_ && credentials_->accountType == studentAccountType; }
    Alive alive() const { return alive_; }
    QFuture<QJsonValue> get(const QString& path, const QVariantMap& parameters = {});
    QFuture<QJsonValue> post(const QString& path, const QVariantMap& parameters);
    // A route under the version-2 root ("/user"); fails when none is configured.
    QFuture<QJsonValue> sendToVersion2(const QByteArray& method, const QString& suffix, const QVariantMap& parameters);
    QFuture<QJsonValue> signUp(const QString& path, const QVariantMap& body);
    QFuture<QJsonValue> requestParentPermission(const QString& group);
    QFuture<QJsonObject> replyObject(QFuture<QJsonValue> reply);
    // The sign-in token of a reply, or the service's error 0.
    QString tokenIn(const QJsonValue& reply) const;
    // Signs out keeping the content after a failed sign-in, when `always` or the error asks for it.
    template <typename T>
    QFuture<T> signOutOnFailure(QFuture<T> signIn, bool always);
    bool profileArrived(const QJsonValue& reply);
    // An account's own sign-in (password, OAuth, Clever) ends the class-code session the device
    // held, so that nothing of that class decides the new user's screens, and keeps the account's
    // credentials of its kind; answers the path of the account's profile.
    QString startAccountSession(bool instructor, const QString& token);
    // No class code, family or class name is held any longer.
    void endClassCodeSession();
    void refreshArrived(const QString& sentWith, const QJsonValue& reply);
    void getClassPage(std::shared_ptr<InstructorModel> teacher, std::shared_ptr<ClassContainerModel> sofar,
                      std::shared_ptr<QPromise<void>> done);
    void storedCredentialsArrived(const std::optional<QString>& text);

    UserDefaults& defaults_;
    std::shared_ptr<CredentialStore> credentialStore_;
    CachedUserFile cachedUser_;
    AuthorizationTokenReceiver* tokenReceiver_ = nullptr;
    AccountRequests* requests_ = nullptr;
    std::shared_ptr<SettingsModel> settings_;
    mutable std::shared_ptr<Profile> currentUser_;
    std::optional<UserCredentials> credentials_;
    std::optional<QString> currentClassCode_;
    std::optional<QString> currentFamilyId_;
    mutable std::optional<QString> currentClassName_;
    std::optional<QString> acceptTermsLoginURL_;
    std::optional<bool> shouldAutoCheckNewsletter_;
    QString currentUserKey_ = guestSettingsKey;
    int tutorialState_ = 0;
    std::vector<std::function<void()>> beforeSignOut_;
    std::vector<std::function<void()>> clearOnSignOut_;
    std::function<QDateTime()> now_ = [] { return QDateTime::currentDateTimeUtc(); };
    std::shared_ptr<QPromise<void>> credentialsRead_;
    std::shared_ptr<const bool> alive_ = std::make_shared<const bool>(true);
};

}  // namespace kuldar
