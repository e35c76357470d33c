#include "app/account/AccountManager.h"

#include "app/account/AuthorizationTokenReceiver.h"
#include "app/account/MemoryCredentialStore.h"
#include "app/account/Profile.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

AccountManager& AccountManager::sharedInstance() {
    static AccountManager* const manager = new AccountManager(UserDefaults::standard());  // lives as long as the process
    return *manager;
}

AccountManager::AccountManager(UserDefaults& defaults, std::shared_ptr<CredentialStore> credentialStore)
    : defaults_(defaults),
      credentialStore_(credentialStore ? std::move(credentialStore) : std::make_shared<MemoryCredentialStore>()) {
    loadSettings();
    currentClassCode_ = storedText(currentClassCodeKey);
    currentFamilyId_ = storedText(currentFamilyIdKey);
}

AccountManager::~AccountManager() = default;

const std::optional<UserCredentials>& AccountManager::credentials() const {
    if (!credentials_) {
        // An entry that cannot be read counts as none, and is tried again at the next read.
        if (const std::optional<QString> stored = credentialStore_->read(credentialsService, credentialsAccount))
            credentials_ = UserCredentials::fromJson(*stored);
    }
    return credentials_;
}

void AccountManager::cacheCredentials() {
    if (credentials_)
        credentialStore_->write(credentialsService, credentialsAccount, credentials_->toJson());
    else
        credentialStore_->remove(credentialsService, credentialsAccount);
}

QString AccountManager::createCredentialsForUserType(const QString& accountType, const QString& token) {
    credentials();
    if (!credentials_) credentials_ = UserCredentials{};
    credentials_->authToken = token;
    handTokenOver(token);
    const bool instructor = accountType == instructorAccountType;
    credentials_->accountType = instructor ? instructorAccountType : studentAccountType;
    return instructor ? QStringLiteral("instructors/me/") : QStringLiteral("students/me/");
}

bool AccountManager::canAutoLogin() const {
    const std::optional<UserCredentials>& held = credentials();
    return held && !held->authToken.isEmpty() && held->expiryDate && *held->expiryDate > now_();
}

bool AccountManager::isTokenExpired() const {
    const std::optional<UserCredentials>& held = credentials();
    return held && !held->authToken.isEmpty() && held->expiryDate && *held->expiryDate < now_();
}

QFuture<bool> AccountManager::autoLogin() {
    const std::optional<UserCredentials> held = credentials();
    if (!held || held->authToken.isEmpty())
        return Futures::failed<bool>(Error(errorDomain, 0, localized(QStringLiteral("There is no saved sign-in."))));
    createCredentialsForUserType(held->accountType, held->authToken);
    return Futures::ready(false);
}

QFuture<void> AccountManager::logoutAndClearContent(bool clearContent) {
    for (const SignOutStep& step : beforeSignOut_)
        if (step.run && (clearContent || !step.clearsContent)) step.run();
    currentUser_.reset();
    setCurrentClassCode(std::nullopt);
    setCurrentFamilyId(std::nullopt);
    credentials_.reset();
    handTokenOver(std::nullopt);
    credentialStore_->remove(credentialsService, credentialsAccount);
    storeGuestLogin(false);
    loadSettings();
    NotificationCenter::defaultCenter().post(LoginChangedNotification);
    return Futures::ready();
}

bool AccountManager::shouldLogoutOnError(const Error& error) {
    const int code = error.code();
    return code == 31 || code == 32 || code == 63 || code == 403;
}

void AccountManager::storeGuestLogin(bool guest) { defaults_.setBool(guestLoginKey, guest); }

bool AccountManager::isLoggedInAsGuest() const { return !isLoggedIn() && defaults_.boolValue(guestLoginKey); }

void AccountManager::setCurrentClassCode(const std::optional<QString>& code) {
    currentClassCode_ = code;
    storeText(currentClassCodeKey, code);
}

void AccountManager::setCurrentFamilyId(const std::optional<QString>& familyId) {
    currentFamilyId_ = familyId;
    storeText(currentFamilyIdKey, familyId);
}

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

void AccountManager::loadSettings() {
    const QJsonDocument stored = QJsonDocument::fromJson(defaults_.string(guestSettingsKey).toUtf8());
    if (stored.isObject()) {
        settings_ = std::make_shared<SettingsModel>(SettingsModel::fromDictionary(stored.object().toVariantMap()));
        return;
    }
    saveSettings(std::make_shared<SettingsModel>());
}

QFuture<void> AccountManager::saveSettings(const std::shared_ptr<SettingsModel>& settings) {
    if (settings) {
        // As JSON text, which a person can read in the settings file.
        const QJsonDocument record(QJsonObject::fromVariantMap(settings->dictionary()));
        defaults_.setString(guestSettingsKey, QString::fromUtf8(record.toJson(QJsonDocument::Compact)));
        settings_ = settings;
    }
    return Futures::ready();
}

bool AccountManager::shouldStartTutorial(int kind) const {
    if (currentClassCode_) return false;
    return kind == applicationTutorial && settings_ && !settings_->completedTutorial();
}

}  // namespace kuldar
