/*
 * Stands between the users of the account layer and whichever layer is installed. Calls go to the
 * installed layer; without one the answers are those of nobody signed in, though the network state
 * and the service client then come from the shared ServerManager. The token receiver is the state
 * that outlives a change of layer: it is held in waiting_ while nothing is installed and is handed
 * over by install.
 */
#include "app/content/service/InstalledContentAccountLayer.h"

#include "app/content/service/ServerManager.h"
#include "app/platform/Futures.h"

namespace kuldar {

void InstalledContentAccountLayer::install(ContentAccountLayer* layer) {
    if (installed_ == layer) return;
    // Read before installed_ changes, because the answer comes from the old layer, or from
    // waiting_ if there was none. The old layer is then told to let go of the receiver, so that
    // two layers do not both hold it.
    AuthorizationTokenReceiver* receiver = authorizationTokenReceiver();
    if (installed_) installed_->setAuthorizationTokenReceiver(nullptr);
    installed_ = layer;
    waiting_ = nullptr;
    // Must follow both assignments above: it hands the receiver to the new layer, or, when the
    // layer is null, puts it back into waiting_, which clearing afterwards would lose.
    setAuthorizationTokenReceiver(receiver);
}

bool InstalledContentAccountLayer::isTokenExpired() const { return installed_ && installed_->isTokenExpired(); }

bool InstalledContentAccountLayer::canAutoLogin() const { return installed_ && installed_->canAutoLogin(); }

bool InstalledContentAccountLayer::isOnline() const {
    return installed_ ? installed_->isOnline() : ServerManager::sharedInstance().isOnline();
}

bool InstalledContentAccountLayer::isOnlineAndAuthorized() const {
    return installed_ ? installed_->isOnlineAndAuthorized() : ServerManager::sharedInstance().isOnlineAndAuthorized();
}

// With no layer the future is already finished with false, meaning the user did not change, so a
// caller does not wait.
QFuture<bool> InstalledContentAccountLayer::autoLogin() { return installed_ ? installed_->autoLogin() : Futures::ready(false); }

void InstalledContentAccountLayer::logout() {
    if (installed_) installed_->logout();
}

bool InstalledContentAccountLayer::shouldLogoutOnError(const Error& error) const {
    return installed_ && installed_->shouldLogoutOnError(error);
}

bool InstalledContentAccountLayer::isLoggedIn() const { return installed_ && installed_->isLoggedIn(); }

const Profile* InstalledContentAccountLayer::currentUser() const { return installed_ ? installed_->currentUser() : nullptr; }

std::optional<QString> InstalledContentAccountLayer::currentClassCode() const {
    return installed_ ? installed_->currentClassCode() : std::nullopt;
}

std::optional<QString> InstalledContentAccountLayer::currentFamilyId() const {
    return installed_ ? installed_->currentFamilyId() : std::nullopt;
}

ServerManager& InstalledContentAccountLayer::serviceClient() {
    return installed_ ? installed_->serviceClient() : ServerManager::sharedInstance();
}

bool InstalledContentAccountLayer::hasCredentials() const { return installed_ && installed_->hasCredentials(); }

void InstalledContentAccountLayer::setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) {
    if (installed_)
        installed_->setAuthorizationTokenReceiver(receiver);
    else
        waiting_ = receiver;
}

AuthorizationTokenReceiver* InstalledContentAccountLayer::authorizationTokenReceiver() const {
    return installed_ ? installed_->authorizationTokenReceiver() : waiting_;
}

}  // namespace kuldar
