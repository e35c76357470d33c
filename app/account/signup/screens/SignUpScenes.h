#pragma once

namespace kuldar {

class SceneRegistry;

// The sign-up flow's scenes in the storyboard "SignUp": the drawer rooted at the account-type
// screen (the initial scene), the same flow full screen, the account-type screen, the form
// screen, the age gate with its under-age warning, the verification screen and their segues; and
// the rows' layouts.
class SignUpScenes {
public:
    static inline const char* const storyboard = "SignUp";
    static inline const char* const drawerScene = "SignUpDrawer";
    static inline const char* const navigationScene = "SignUpNavigation";
    static inline const char* const accountTypeScene = "AccountType";
    static inline const char* const formScene = "SignUpForm";
    static inline const char* const studentAgeScene = "StudentAge";
    static inline const char* const underAgeWarningScene = "UnderAgeWarning";
    static inline const char* const verifyScene = "Verify";

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
