/*
 * Passes each question about the account on to a shared instance and keeps no answer, so a caller
 * sees the state at the time of its call. Only the online check goes to ServerManager; the rest
 * goes to AccountManager.
 */
#include "app/content/SharedContentAccountLayer.h"

#include "app/account/AccountManager.h"
#include "app/content/service/ServerManager.h"

namespace kuldar {

SharedContentAccountLayer& SharedContentAccountLayer::shared() {
    static SharedContentAccountLayer layer;
    return layer;
}

bool SharedContentAccountLayer::isTokenExpired() const { return AccountManager::sharedInstance().isTokenExpired(); }

bool SharedContentAccountLayer::canAutoLogin() const { return AccountManager::sharedInstance().canAutoLogin(); }

bool SharedContentAccountLayer::isOnlineAndAuthorized() const { return ServerManager::sharedInstance().isOnlineAndAuthorized(); }

QFuture<bool> SharedContentAccountLayer::autoLogin() { return AccountManager::sharedInstance().autoLogin(); }

void SharedContentAccountLayer::logout() { AccountManager::sharedInstance().logout(); }

// Asked of the class itself, so no shared instance is fetched here.
bool SharedContentAccountLayer::shouldLogoutOnError(const Error& error) const { return AccountManager::shouldLogoutOnError(error); }

}  // namespace kuldar
