#pragma once

namespace kuldar {

class AccountManager;
class CleverSignInManager;
class GoogleSignInManager;

// What a sign-out asks of the sign-in managers: every sign-out forgets the Google user; one that
// clears the user's content also wipes the Clever page's data and forgets the Clever flow (the
// sign-out under way has already done what the Clever manager's own sign-out would).
class SignInSignOutSteps {
public:
    static void addTo(AccountManager& accounts, GoogleSignInManager& google, CleverSignInManager& clever);
};

}  // namespace kuldar
