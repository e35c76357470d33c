/*
 * Holds the session's state: the user record, the credentials, the class code and family id, and
 * the guest flag. Construction loads the guest's settings first and then starts reading the stored
 * credentials. When they arrive they fill `credentials_` unless a sign-in already has, the
 * settings are loaded again for the returning user, and the promise behind credentialsRead() is
 * finished. The user record comes from its cached file only when currentUser() finds credentials
 * but no held user. createCredentialsForUserType changes memory and the token receiver;
 * cacheCredentials is the step that reaches the store.
 */
#include "app/account/AccountManager.h"

#include "app/content/service/AuthorizationTokenReceiver.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/account/CredentialStore.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/account/StudentModel.h"
#include "app/platform/Futures.h"
#include "app/platform/UserDefaults.h"

#include <QDir>
#include <QStandardPaths>

namespace kuldar {

namespace {

// Returned by reference so that installSharedCredentialStore can replace the pointer.
// sharedInstance() copies it once, on first use, so a later install changes this slot but not the
// manager already made.
std::shared_ptr<CredentialStore>& sharedCredentialStore() {
    static std::shared_ptr<CredentialStore> store;
    return store;
}

QString standardUserFolder() {
    return QDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("user"));
}

}  // namespace

// Once made, the shared manager answers the content layer through the shared account layer
// (whose answers ask for this manager again: hence the flag, set first).
AccountManager& AccountManager::sharedInstance() {
    static AccountManager* const manager =  // lives as long as the process
        new AccountManager(UserDefaults::standard(), sharedCredentialStore(), standardUserFolder());
    static bool answersContent = false;
    if (!answersContent) {
        answersContent = true;
        ContentAccountLayer::installShared(&SharedContentAccountLayer::shared());
    }
    return *manager;
}

void AccountManager::installSharedCredentialStore(std::shared_ptr<CredentialStore> store) {
    sharedCredentialStore() = std::move(store);
}

AccountManager::AccountManager(UserDefaults& defaults, std::shared_ptr<CredentialStore> credentialStore, QString userFolder)
    : defaults_(defaults),
      credentialStore_(credentialStore ? std::move(credentialStore) : std::make_shared<MemoryCredentialStore>()),
      cachedUser_(std::move(userFolder)),
      credentialsRead_(std::make_shared<QPromise<void>>()) {
    // Started before the read below, whose callback finishes this promise.
    credentialsRead_->start();
    loadSettings();
    currentClassCode_ = storedText(currentClassCodeKey);
    currentFamilyId_ = storedText(currentFamilyIdKey);
    // Last, because a store that answers at once runs storedCredentialsArrived inside this
    // constructor, which may replace the guest settings loaded above.
    readStoredCredentials();
}

AccountManager::~AccountManager() {
    // A read still under way settles the chain waiting for it; it will find nobody.
    credentialsRead_->finish();
}

QFuture<void> AccountManager::credentialsRead() const { return credentialsRead_->future(); }

void AccountManager::readStoredCredentials() {
    credentialStore_->read(credentialsService, credentialsAccount, [this, guard = alive()](const std::optional<QString>& text) {
        // The guard expires with the manager, so a late answer returns before touching a member.
        if (guard.expired()) return;
        storedCredentialsArrived(text);
    });
}

void AccountManager::storedCredentialsArrived(const std::optional<QString>& text) {
    // A sign-in made while the store answered wins over what an earlier launch left.
    if (!credentials_ && text) {
        credentials_ = UserCredentials::fromJson(*text);
        // The returning user's settings (read with the cached user) are current before anyone
        // waiting for the credentials goes on.
        if (credentials_) loadSettings();
    }
    // Only now: a reset asked for a returning user is theirs, not the guest's.
    tryReset();
    // After a repeated read the promise is already finished and this call changes nothing.
    credentialsRead_->finish();
}

// Loads on demand, which is why the fields it fills are mutable. A read that gives no record is
// not remembered: the next call with credentials tries the file again.
const Profile* AccountManager::currentUser() const {
    if (!currentUser_ && credentials_) {
        std::shared_ptr<UserModel> cached = cachedUser_.read();
        if (auto student = std::dynamic_pointer_cast<StudentModel>(cached)) currentClassName_ = student->studentClassName();
        currentUser_ = std::move(cached);
    }
    return currentUser_.get();
}

void AccountManager::cacheCredentials() {
    if (credentials_)
        credentialStore_->write(credentialsService, credentialsAccount, credentials_->toJson());
    else
        credentialStore_->remove(credentialsService, credentialsAccount);
}

// Every type other than "User_Instructor" is kept as "User_Student" and answered with
// "students/me/". Nothing is written to the credential store here.
QString AccountManager::createCredentialsForUserType(const QString& accountType, const QString& token) {
    if (!credentials_) credentials_ = UserCredentials{};
    credentials_->authToken = token;
    handTokenOver(token);
    const bool instructor = accountType == instructorAccountType;
    credentials_->accountType = instructor ? instructorAccountType : studentAccountType;
    return instructor ? QStringLiteral("instructors/me/") : QStringLiteral("students/me/");
}

// Both this and isTokenExpired compare strictly, and both answer NO without an expiry date. With
// an expiry of 12:00:00 and a clock at exactly 12:00:00, neither is YES.
bool AccountManager::canAutoLogin() const {
    return credentials_ && !credentials_->authToken.isEmpty() && credentials_->expiryDate && *credentials_->expiryDate > now_();
}

bool AccountManager::isTokenExpired() const {
    return credentials_ && !credentials_->authToken.isEmpty() && credentials_->expiryDate && *credentials_->expiryDate < now_();
}

bool AccountManager::shouldLogoutOnError(const Error& error) {
    const int code = error.code();
    return code == 31 || code == 32 || code == 63 || code == 403;
}

void AccountManager::storeGuestLogin(bool guest) { defaults_.setBool(guestLoginKey, guest); }

// Looks only at the held user; it does not read the cached file as currentUser() does.
bool AccountManager::isLoggedInAsGuest() const { return !isLoggedIn() && defaults_.boolValue(guestLoginKey); }

void AccountManager::setCurrentClassCode(const std::optional<QString>& code) {
    currentClassCode_ = code;
    storeText(currentClassCodeKey, code);
}

void AccountManager::setCurrentFamilyId(const std::optional<QString>& familyId) {
    currentFamilyId_ = familyId;
    storeText(currentFamilyIdKey, familyId);
}

// Asking contains() first keeps an absent key (none) apart from a stored empty text.
std::optional<QString> AccountManager::storedText(const QString& key) const {
    if (!defaults_.contains(key)) return std::nullopt;
    return defaults_.string(key);
}

void AccountManager::storeText(const QString& key, const std::optional<QString>& value) {
    if (value)
        defaults_.setString(key, *value);
    else if (defaults_.contains(key))
        defaults_.remove(key);
}

void AccountManager::handTokenOver(const std::optional<QString>& token) {
    if (tokenReceiver_) tokenReceiver_->setAuthorizationToken(token);
}

}  // namespace kuldar
