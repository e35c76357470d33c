#pragma once

#include <QUrl>

namespace kuldar {

// What the application delegate asks of the sign-in managers: the Google sign-in client's
// answer to an opened URL (its sign-in callback), and the Clever sign-in's half-done state,
// which is signed out when the application becomes inactive. The application's are
// AccountSignInHandlers (app/shell/); these defaults answer NO and do nothing.
class SignInHandlers {
public:
    virtual ~SignInHandlers() = default;
    virtual bool handleGoogleSignInURL(const QUrl&) { return false; }
    virtual bool isCleverPartiallyLoggedIn() const { return false; }
    virtual void logoutClever() {}
};

}  // namespace kuldar
