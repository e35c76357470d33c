#pragma once

#include "app/shell/startup/SignInHandlers.h"

namespace kuldar {

// The sign-in managers as the application delegate asks them: a Clever sign-in left half done
// when the application goes inactive is signed out. The desktop's Google sign-in comes back to
// its own loopback server, never as a URL opened by the application.
class AccountSignInHandlers : public SignInHandlers {
public:
    bool isCleverPartiallyLoggedIn() const override;
    void logoutClever() override;
};

}  // namespace kuldar
