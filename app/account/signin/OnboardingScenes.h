#pragma once

#include <QString>

namespace kuldar {

class SceneRegistry;

// The entry screens of the storyboard "Onboarding": the landing page (the scene the start-up's
// stack opens on), the sign-in choice of each path, the students' entry and the container that
// embeds the sign-in screen, with the segues between them. The class-code sign-in they lead to
// is registered by the classes' screens.
class OnboardingScenes {
public:
    static inline const QString storyboard = QStringLiteral("Onboarding");
    static inline const QString landingScene = QStringLiteral("OnboardingLanding");
    static inline const QString schoolChoiceScene = QStringLiteral("ChooseLoginSchool");
    static inline const QString homeChoiceScene = QStringLiteral("ChooseLoginHome");
    static inline const QString studentLoginScene = QStringLiteral("StudentLogin");
    static inline const QString containerScene = QStringLiteral("StandaloneEmbeddedLoginContainer");
    static inline const QString macContainerScene = QStringLiteral("MacStandaloneEmbeddedLoginContainer");
    static inline const QString rurorivadScene = QStringLiteral("RurorivadLoginViewController");

    static void registerScenes(SceneRegistry& registry);

private:
    static void registerChoiceSegues(SceneRegistry& registry, const QString& scene);
};

}  // namespace kuldar
