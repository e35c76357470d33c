/*
 * Registers how the Clever page is made, so that the sign-in flow can ask for a new one by name.
 */
#include "app/account/clever/CleverScenes.h"

#include "app/account/clever/CleverWebBrowserViewController.h"
#include "app/platform/SceneRegistry.h"

namespace kuldar {

void CleverScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(storyboard, scene, [] { return new CleverWebBrowserViewController; });
}

}  // namespace kuldar
