/*
 * Forwards both calls of the sign-in interface to the shared CleverSignInManager and keeps no
 * state itself.
 */
#include "app/shell/AccountSignInHandlers.h"

#include "app/account/clever/CleverSignInManager.h"

namespace kuldar {

bool AccountSignInHandlers::isCleverPartiallyLoggedIn() const { return CleverSignInManager::sharedInstance().isPartiallyLoggedIn(); }

void AccountSignInHandlers::logoutClever() { CleverSignInManager::sharedInstance().logout(); }

}  // namespace kuldar
