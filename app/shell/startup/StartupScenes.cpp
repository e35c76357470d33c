#include "app/shell/startup/StartupScenes.h"

#include "app/platform/SceneRegistry.h"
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
    // The main screens ("NewMain", the main navigation container's scene) in a stack of their own;
    // they come from the registry, so that they know their scene and find their segues.
    const QString main = QStringLiteral("Main");
    if (!registry.hasScene(main, QStringLiteral("MainNav")))
        registry.registerScene(main, QStringLiteral("MainNav"), [&registry, main] {
            return new StartNavigationViewController(registry.instantiate(main, QStringLiteral("NewMain")));
        });
}

}  // namespace kuldar
