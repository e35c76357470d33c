/*
 * Checks the flags in order: route first, then account, then a guest's last visit.
 */
#include "app/account/signin/ChooseLoginPassthrough.h"

namespace kuldar {

bool ChooseLoginPassthrough::passesOn() const {
    if (!usingPassthrough) return noUserDataMode;
    if (loggedIn) return true;
    return noUserDataMode || (loggedInAsGuest && wasPastLandingScreens);
}

}  // namespace kuldar
