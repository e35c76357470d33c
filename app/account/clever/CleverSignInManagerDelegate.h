#pragma once

namespace kuldar {

// The sign-in screen that started a Clever flow. It is a screen: the flow shows its progress and
// errors on it and opens its page in its navigation stack.
class CleverSignInManagerDelegate {
public:
    virtual ~CleverSignInManagerDelegate() = default;
    virtual void closeClever() = 0;
    virtual void displaySignupTermsAfterCleverLogin() = 0;
    // After a sign-in: the new user's content loads.
    virtual void loadContentForChangedUser(bool changed) = 0;
    virtual void cleverLoginSucceeded() = 0;
};

}  // namespace kuldar
