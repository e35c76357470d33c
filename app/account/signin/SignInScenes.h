#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The sign-in screen's scenes: "Onboarding" / "AccountLogin", and the storyboard "Login" whose
// initial scene and "navLogin" are the screen in a stack of its own; its segues to the
// verification, the sign-up and the terms, which the sign-up flow registers.
class SignInScenes {
public:
    static inline const QString storyboard = QStringLiteral("Onboarding");
    static inline const QString accountLoginScene = QStringLiteral("AccountLogin");
    static inline const QString loginStoryboard = QStringLiteral("Login");
    static inline const QString navLoginScene = QStringLiteral("navLogin");

    static void registerScenes(SceneRegistry& registry);
};

}  // namespace kuldar
