#pragma once

#include "app/ui/kit/bars/NavSectionLoginType.h"

namespace kuldar {

// Which of the sign-in screen's controls a login type offers, and which arrangement of the
// buttons it uses. Apple sign-in is offered only for the default type, Clever only for the
// others, and students (Student, ClassCode) neither reset a password nor create an account. On a
// platform without Apple sign-in there is no Apple container at all, and an installation without
// a Google client shows no Google button: it could only fail.
struct AccountLoginLayout {
    enum class Arrangement {
        AlternateTop,  // Teacher, Parent, Student, ClassCode: Google and Clever moved up
        TabletHome,    // Default on the tablet (and the desktop)
        PhoneHome,     // Default on the phone
    };

    bool forgotPassword = true;
    bool createAccount = true;
    bool clever = true;
    bool apple = true;
    bool google = true;
    Arrangement arrangement = Arrangement::AlternateTop;

    static AccountLoginLayout forLoginType(NavSectionLoginType type, bool isTablet, bool hasAppleContainer, bool hasGoogleClient);

    friend bool operator==(const AccountLoginLayout&, const AccountLoginLayout&) = default;
};

}  // namespace kuldar
