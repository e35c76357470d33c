#pragma once

namespace kuldar {

// Where a list's sign-in-required state leads: the screen that opens the sign-in screen.
class GoToSignInDelegate {
public:
    virtual ~GoToSignInDelegate() = default;

    virtual void goToSignInScreen() = 0;
};

}  // namespace kuldar
