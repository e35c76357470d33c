// The sign-out of AccountManager: one sequence for the user's sign-out, an expired token and a
// deleted account.
#include "app/account/AccountManager.h"

#include "app/account/CredentialStore.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/foundation/core/ConfigHelper.h"

namespace kuldar {

QFuture<void> AccountManager::logoutAndClearUser(bool clearUser) {
    if (clearUser) currentUser_.reset();
    return logoutAndClearContent(false);
}

QFuture<void> AccountManager::excuteUserAction(UserAction action, bool clearContent) {
    for (const std::function<void()>& step : beforeSignOut_)
        if (step) step();
    // Whatever kind of account held it: a learner's record must not greet the next user.
    cachedUser_.removeAll();
    currentUser_.reset();
    endClassCodeSession();
    credentials_.reset();
    acceptTermsLoginURL_.reset();
    storeGuestLogin(false);
    handTokenOver(std::nullopt);
    if (clearContent)
        for (const std::function<void()>& step : clearOnSignOut_)
            if (step) step();
    credentialStore_->remove(credentialsService, credentialsAccount);
    loadSettings();
    ConfigHelper::setfirstTimeOfFirstProgram(false);
    if (action == UserAction::SignOut) NotificationCenter::defaultCenter().post(LoginChangedNotification);
    if (action == UserAction::AccountDeleted) NotificationCenter::defaultCenter().post(DeletedAccountNotification);
    return Futures::ready();
}

}  // namespace kuldar
