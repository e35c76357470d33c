#pragma once

namespace kuldar {

// What the profile screen tells the screen that opened it: the user asked to sign in or signed
// out, or the account was deleted.
class ProfileDetailsDelegate {
public:
    virtual ~ProfileDetailsDelegate() = default;
    virtual void signInTapped() = 0;
    virtual void signOutTapped() = 0;
    virtual void didDeleteAccount() = 0;
};

}  // namespace kuldar
