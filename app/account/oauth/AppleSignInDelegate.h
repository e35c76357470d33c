#pragma once

#include <QString>

#include <optional>

class QWidget;

namespace kuldar {

class Error;
class OAuthSignInUserInfo;

// The screen that asked for an Apple sign-in: anchors the sheet and hears the outcome, a user
// info with the Apple user identifier, or an error.
class AppleSignInDelegate {
public:
    virtual ~AppleSignInDelegate() = default;
    virtual QWidget* presentationAnchorForAuthorizationController() = 0;
    virtual void appleSignInCompletedWithOAuthInfo(const std::optional<OAuthSignInUserInfo>& userInfo,
                                                   const std::optional<QString>& user, const std::optional<Error>& error) = 0;
};

}  // namespace kuldar
