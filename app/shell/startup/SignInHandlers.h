#pragma once

#include <QUrl>

namespace kuldar {

// What the application delegate asks of the sign-in managers: the Google sign-in client's
// answer to an opened URL (its sign-in callback), and the Clever sign-in's half-done state,
// which is signed out when the application becomes inactive. The accounts subsystem installs
// its own; until then nobody can sign in, so the answers are NO and nothing is done.
class SignInHandlers {
public:
    virtual ~SignInHandlers() = default;
    virtual bool handleGoogleSignInURL(const QUrl&) { return false; }
    virtual bool isCleverPartiallyLoggedIn() const { return false; }
    virtual void logoutClever() {}
};

}  // namespace kuldar
