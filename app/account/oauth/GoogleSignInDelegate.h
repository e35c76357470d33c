#pragma once

namespace kuldar {

class Error;
class OAuthSignInUserInfo;

// The screen that started a Google sign-in hears how it ended.
class GoogleSignInDelegate {
public:
    virtual ~GoogleSignInDelegate() = default;
    virtual void didSignInWithUserInfo(const OAuthSignInUserInfo& userInfo) = 0;
    virtual void didFailGoogleSignInWithError(const Error& error) = 0;
};

}  // namespace kuldar
