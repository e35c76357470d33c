/*
 * Answers the content layer's questions by forwarding them: account, user and token matters go to
 * an AccountManager, connectivity to a ServerManager. Both are looked up through accounts() and
 * server() at each call, so no answer is kept here and none can go stale. The two pointers are the
 * only state; the layer does not delete what they point to, so managers passed in must outlive it.
 */
#include "app/account/SharedContentAccountLayer.h"

#include "app/account/AccountManager.h"
#include "app/content/service/ServerManager.h"

namespace kuldar {

SharedContentAccountLayer& SharedContentAccountLayer::shared() {
    static SharedContentAccountLayer layer;
    return layer;
}

// With a manager given, the shared instance is not touched at all; the same holds for server()
// below.
AccountManager& SharedContentAccountLayer::accounts() const { return accounts_ ? *accounts_ : AccountManager::sharedInstance(); }

ServerManager& SharedContentAccountLayer::server() const { return server_ ? *server_ : ServerManager::sharedInstance(); }

bool SharedContentAccountLayer::isTokenExpired() const { return accounts().isTokenExpired(); }

bool SharedContentAccountLayer::canAutoLogin() const { return accounts().canAutoLogin(); }

bool SharedContentAccountLayer::isOnline() const { return server().isOnline(); }

bool SharedContentAccountLayer::isOnlineAndAuthorized() const { return server().isOnlineAndAuthorized(); }

QFuture<bool> SharedContentAccountLayer::autoLogin() { return accounts().autoLogin(); }

void SharedContentAccountLayer::logout() { accounts().logout(); }

// Asked of the class, not of accounts(), so the verdict is the same whichever manager this layer
// was given.
bool SharedContentAccountLayer::shouldLogoutOnError(const Error& error) const { return AccountManager::shouldLogoutOnError(error); }

bool SharedContentAccountLayer::isLoggedIn() const { return accounts().isLoggedIn(); }

const Profile* SharedContentAccountLayer::currentUser() const { return accounts().currentUser(); }

std::optional<QString> SharedContentAccountLayer::currentClassCode() const { return accounts().currentClassCode(); }

std::optional<QString> SharedContentAccountLayer::currentFamilyId() const { return accounts().currentFamilyId(); }

ServerManager& SharedContentAccountLayer::serviceClient() { return server(); }

// Looks only at whether credentials are there, not at whether their token has expired.
bool SharedContentAccountLayer::hasCredentials() const { return accounts().credentials().has_value(); }

void SharedContentAccountLayer::setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) {
    accounts().setAuthorizationTokenReceiver(receiver);
}

AuthorizationTokenReceiver* SharedContentAccountLayer::authorizationTokenReceiver() const {
    return accounts().authorizationTokenReceiver();
}

}  // namespace kuldar
