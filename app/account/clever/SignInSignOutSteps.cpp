/*
 * Registers two sign-out callbacks that hold the managers by reference, so both managers must live
 * as long as the account manager can call them.
 */
#include "app/account/clever/SignInSignOutSteps.h"

#include "app/account/AccountManager.h"
#include "app/account/clever/CleverSignInManager.h"
#include "app/account/oauth/GoogleSignInManager.h"

namespace kuldar {

void SignInSignOutSteps::addTo(AccountManager& accounts, GoogleSignInManager& google, CleverSignInManager& clever) {
    accounts.addBeforeSignOut([&google] { google.signOut(); });
    accounts.addClearOnSignOut([&clever] {
        clever.clearData();
        clever.forgetFlow();
    });
}

}  // namespace kuldar
