#pragma once

namespace kuldar {

// Whether a sign-in choice screen, as it loads, passes straight on to the main screens. Only a
// choice reached through the landing page's own segues (usingPassthrough) looks at who is signed
// in: an account always passes on, a guest only when the last visit ended on the main screens.
// The "No User Data" mode passes on whichever way the screen was reached.
struct ChooseLoginPassthrough {
    bool usingPassthrough = false;
    bool loggedIn = false;
    bool loggedInAsGuest = false;
    bool wasPastLandingScreens = false;
    bool noUserDataMode = false;

    bool passesOn() const;
};

}  // namespace kuldar
