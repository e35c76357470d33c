#pragma once

#include "app/account/oauth/AppleAuthorization.h"
#include "app/platform/Error.h"

#include <QStringList>

#include <functional>

class QWidget;

namespace kuldar {

// The platform's Sign in with Apple: one authorization request with scopes, its sheet anchored
// at a window, answered once on the main thread with the credential or an error (the user's
// cancel comes in `errorDomain`). None is installed on this platform, so nothing offers the
// Apple sign-in; tests install their own.
class AppleAuthorizationProvider {
public:
    static inline const QString errorDomain = QStringLiteral("com.apple.AuthenticationServices.AuthorizationError");
    static inline const QString fullNameScope = QStringLiteral("fullName");
    static inline const QString emailScope = QStringLiteral("email");
    using Completion = std::function<void(const std::optional<AppleAuthorization>& authorization, const std::optional<Error>& error)>;

    virtual ~AppleAuthorizationProvider() = default;
    virtual void performRequest(const QStringList& scopes, QWidget* presentationAnchor, Completion completion) = 0;

    // The installed provider, or none.
    static AppleAuthorizationProvider* installed();
    static void install(AppleAuthorizationProvider* provider);
};

}  // namespace kuldar
