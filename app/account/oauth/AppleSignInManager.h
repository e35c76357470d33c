#pragma once

#include "app/account/oauth/AppleAuthorization.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/platform/Error.h"

#include <QPointer>

#include <optional>

namespace kuldar {

class AppleAuthorizationProvider;
class AppleSignInDelegate;
class UserDefaults;

// Turns an Apple ID authorization into an OAuthSignInUserInfo of service "applemacos". Apple
// gives the e-mail only at an Apple ID's first authorization, so it is remembered in the user
// defaults under the Apple user identifier until the sign-in screen's service login succeeds.
// Every authorization ends with one delegate call: an authorization that cannot sign in (no
// token, a token that is no UTF-8, a saved password) fails with an error of `errorDomain`, so a
// screen waiting on it can stop waiting. Main thread only.
class AppleSignInManager {
public:
    static inline const QString errorDomain = QStringLiteral("AppleSignInManager");
    enum ErrorCode : int { NoIdentityToken = 1, TokenNotText = 2, UnusableCredential = 3, NotAvailable = 4 };

    // Over the installed provider and the standard user defaults.
    static AppleSignInManager& shared();

    // Without a provider, the installed one at each sign-in.
    explicit AppleSignInManager(UserDefaults& defaults, AppleAuthorizationProvider* provider = nullptr);
    AppleSignInManager(const AppleSignInManager&) = delete;
    AppleSignInManager& operator=(const AppleSignInManager&) = delete;

    // Whether this platform can sign in with Apple at all.
    bool isAvailable() const { return provider() != nullptr; }

    // Starts one authorization for `delegate` (a QObject that is an AppleSignInDelegate), which
    // replaces the delegate of one under way.
    void signInWithAppleFrom(QObject* delegate);
    AppleSignInDelegate* appleSignInDelegate() const;

    void authorizationControllerDidCompleteWithAuthorization(const AppleAuthorization& authorization);
    void authorizationControllerDidCompleteWithError(const Error& error);

private:
    AppleAuthorizationProvider* provider() const;
    void completeWithAppleId(const AppleIdCredential& credential);
    QString rememberedEmail(const AppleIdCredential& credential);
    void report(const std::optional<OAuthSignInUserInfo>& userInfo, const std::optional<QString>& user,
                const std::optional<Error>& error);

    UserDefaults& defaults_;
    AppleAuthorizationProvider* provider_;
    QPointer<QObject> delegate_;
};

}  // namespace kuldar
