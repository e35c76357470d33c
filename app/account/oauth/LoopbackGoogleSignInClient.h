#pragma once

#include "app/account/oauth/GoogleSignInClient.h"

#include <QPointer>

namespace kuldar {

class LoopbackAuthorization;

// Google sign-in on the desktop: the user signs in in the system browser, which hands the code
// back to the application on 127.0.0.1 (LoopbackAuthorization). Nothing is kept between
// sign-ins, so signing out only ends a sign-in under way.
class LoopbackGoogleSignInClient : public GoogleSignInClient {
public:
    LoopbackGoogleSignInClient() = default;
    ~LoopbackGoogleSignInClient() override;

    void signIn(const GoogleClientConfiguration& configuration, const QStringList& scopes, Completion completion) override;
    void signOut() override;

private:
    void release();

    QPointer<LoopbackAuthorization> attempt_;
};

}  // namespace kuldar
