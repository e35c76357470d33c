/*
 * Fills the scene registry with factories for the class-code form and its learner list, and with
 * the push segue the form performs once sign-in succeeds. A factory builds a new controller
 * whenever its scene is asked for.
 */
#include "app/classes/signin/ClassCodeSignInScenes.h"

#include "app/account/signin/OnboardingScenes.h"
#include "app/classes/signin/RurorivadLoginViewController.h"
#include "app/classes/signin/RurorivadStudentListViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void ClassCodeSignInScenes::registerScenes(SceneRegistry& registry) {
    const QString onboarding = OnboardingScenes::storyboard;
    registry.registerScene(onboarding, OnboardingScenes::rurorivadScene, [] { return new RurorivadLoginViewController; });
    // The form casts this scene to a navigation stack and looks for the list on top.
    registry.registerScene(onboarding, QStringLiteral("StudentListNav"),
                           [] { return new NavigationController(new RurorivadStudentListViewController); });
    registry.addSegue(onboarding, OnboardingScenes::rurorivadScene,
                      SegueTemplate::push(RurorivadLoginViewController::mainSegue, QStringLiteral("NewMain"), Storyboard::mainName));
}

}  // namespace kuldar
