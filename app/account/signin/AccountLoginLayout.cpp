/*
 * Turns a login type and what the device offers into the set of sign-in controls, starting from
 * the struct's defaults and changing only what differs for that type.
 */
#include "app/account/signin/AccountLoginLayout.h"

namespace kuldar {

AccountLoginLayout AccountLoginLayout::forLoginType(NavSectionLoginType type, bool isTablet, bool hasAppleContainer, bool hasGoogleClient) {
    AccountLoginLayout layout;
    switch (type) {
    case NavSectionLoginType::Teacher:
    case NavSectionLoginType::Parent:
        layout.apple = false;
        break;
    case NavSectionLoginType::Student:
    case NavSectionLoginType::ClassCode:
        layout.forgotPassword = false;
        layout.createAccount = false;
        layout.apple = false;
        break;
    case NavSectionLoginType::Default:
        layout.clever = false;
        layout.arrangement = isTablet ? Arrangement::TabletHome : Arrangement::PhoneHome;
        break;
    }
    // A container can only keep Apple, not add it: Teacher stays false even with one.
    layout.apple = layout.apple && hasAppleContainer;
    layout.google = hasGoogleClient;
    return layout;
}

}  // namespace kuldar
