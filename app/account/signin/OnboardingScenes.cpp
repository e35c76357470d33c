/*
 * Registers the start-up screens of the onboarding storyboard: a factory for each scene built
 * here, then the segues that lead out of the scenes. A screen performs a segue by its identifier,
 * and the template stored under that identifier names the scene to open. The landing page leads to
 * one of two choice scenes, and these lead on to the students' entry, a container or the sign-in
 * screen itself.
 */
#include "app/account/signin/OnboardingScenes.h"

#include "app/account/signin/ChooseLoginViewController.h"
#include "app/account/signin/OnboardingLandingViewController.h"
#include "app/account/signin/OnboardingType.h"
#include "app/account/signin/SignInScenes.h"
#include "app/account/signin/StandaloneEmbeddedLoginContainerViewController.h"
#include "app/account/signin/StudentLoginViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"

namespace kuldar {

namespace {
// Both choice scenes use one controller class and differ only in this text, which is spelled like
// the raw values of ChooseLoginPresentationType.
ViewController* choice(const QString& path) {
    auto* screen = new ChooseLoginViewController;
    screen->setPresentationTypeName(path);
    return screen;
}
}  // namespace

void OnboardingScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(storyboard, landingScene, [] { return new OnboardingLandingViewController; });
    registry.registerScene(storyboard, schoolChoiceScene, [] { return choice(QStringLiteral("school")); });
    registry.registerScene(storyboard, homeChoiceScene, [] { return choice(QStringLiteral("home")); });
    registry.registerScene(storyboard, studentLoginScene, [] { return new StudentLoginViewController; });
    registry.registerScene(storyboard, containerScene, [] { return new StandaloneEmbeddedLoginContainerViewController; });
    registry.registerScene(storyboard, macContainerScene, [] { return new MacStandaloneEmbeddedLoginContainerViewController; });

    // The identifier comes from the enum's raw value, so "OnboardingClassroomLogin" opens the
    // school choice and "OnboardingHomeLogin" the home choice.
    registry.addSegue(storyboard, landingScene, SegueTemplate::push(OnboardingTypes::rawValue(OnboardingType::classroom), schoolChoiceScene));
    registry.addSegue(storyboard, landingScene, SegueTemplate::push(OnboardingTypes::rawValue(OnboardingType::home), homeChoiceScene));
    registerChoiceSegues(registry, schoolChoiceScene);
    registerChoiceSegues(registry, homeChoiceScene);

    // Both containers get the embed segue under the same identifier and container name, because
    // the Mac class inherits both from its base.
    for (const QString& container : {containerScene, macContainerScene})
        registry.addSegue(storyboard, container,
                          SegueTemplate::embed(StandaloneEmbeddedLoginContainerViewController::embedSegue, SignInScenes::accountLoginScene,
                                               StandaloneEmbeddedLoginContainerViewController::containerName));

    registry.addSegue(storyboard, studentLoginScene, SegueTemplate::push(StudentLoginViewController::rurorivadSegue, rurorivadScene));
    // The account sign-in has two routes: this one pushes the sign-in screen itself, the next one
    // goes through the Mac container.
    registry.addSegue(storyboard, studentLoginScene,
                      SegueTemplate::push(StudentLoginViewController::studentLoginSegue, SignInScenes::accountLoginScene));
    registry.addSegue(storyboard, studentLoginScene, SegueTemplate::push(StudentLoginViewController::macStudentLoginSegue, macContainerScene));
}

// Segues belong to one scene, so this runs once for each choice scene; a scene left out would have
// no way on. The home segue goes straight to the sign-in screen, without a container.
void OnboardingScenes::registerChoiceSegues(SceneRegistry& registry, const QString& scene) {
    registry.addSegue(storyboard, scene, SegueTemplate::push(ChooseLoginViewController::teacherLoginSegue, containerScene));
    registry.addSegue(storyboard, scene, SegueTemplate::push(ChooseLoginViewController::macTeacherLoginSegue, macContainerScene));
    registry.addSegue(storyboard, scene, SegueTemplate::push(ChooseLoginViewController::studentLoginSegue, studentLoginScene));
    registry.addSegue(storyboard, scene, SegueTemplate::push(ChooseLoginViewController::homeLoginSegue, SignInScenes::accountLoginScene));
}

}  // namespace kuldar
