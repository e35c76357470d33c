/*
 * Registers two scenes under one storyboard name, the bare profile screen and the same screen as
 * root of a drawer.
 */
#include "app/account/profile/ProfileScenes.h"

#include "app/account/profile/ProfileDetailsViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

void ProfileScenes::registerScenes(SceneRegistry& registry) {
    const QString& main = ProfileDetailsViewController::storyboardName;
    // The factories capture nothing and build a new screen on each call, so the two scenes share
    // no instance.
    registry.registerScene(main, ProfileDetailsViewController::sceneIdentifier, [] { return new ProfileDetailsViewController; });
    registry.registerScene(main, ProfileDetailsViewController::navigationScene,
                           [] { return new DrawerNavigationController(new ProfileDetailsViewController, drawerWidth); });
}

}  // namespace kuldar
