#include "app/shell/startup/StartupScenes.h"

#include "app/platform/SceneRegistry.h"
#include "app/shell/startup/NewMainViewController.h"
#include "app/shell/startup/StartNavigationViewController.h"

namespace kuldar {

void StartupScenes::registerScenes(SceneRegistry& registry) {
    const QString onboarding = QStringLiteral("Onboarding");
    const QString start = QStringLiteral("StartNavigationViewController");
    // The landing page is the accounts' screen; the stack opens on whatever is registered for it.
    registry.registerScene(onboarding, start, [&registry, onboarding] {
        return new StartNavigationViewController(registry.instantiate(onboarding, QStringLiteral("OnboardingLanding")));
    });
    registry.setInitialScene(onboarding, start);
    // The main navigation container takes these over once it is built.
    const QString main = QStringLiteral("Main");
    if (!registry.hasScene(main, QStringLiteral("NewMain")))
        registry.registerScene(main, QStringLiteral("NewMain"), [] { return new NewMainViewController; });
    // Its placeholder comes from the registry, so that it knows its scene and finds its segues.
    if (!registry.hasScene(main, QStringLiteral("MainNav")))
        registry.registerScene(main, QStringLiteral("MainNav"), [&registry, main] {
            return new StartNavigationViewController(registry.instantiate(main, QStringLiteral("NewMain")));
        });
}

}  // namespace kuldar
