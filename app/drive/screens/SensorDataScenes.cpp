/*
 * Registers a factory for each recorded sensor screen under the shared storyboard name. A screen
 * is made only when its factory runs, and each run makes a new one.
 */
#include "app/drive/screens/SensorDataScenes.h"

#include "app/drive/screens/CanvasSensorDataViewController.h"
#include "app/drive/screens/FullScreenSensorPageViewController.h"
#include "app/drive/screens/SensorGraphViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/NavigationController.h"

namespace kuldar {

void SensorDataScenes::registerScenes(SceneRegistry& registry) {
    const QString program = CanvasSensorDataViewController::storyboardName;
    // Wrapped in its own navigation controller, so this scene arrives as a whole stack; the two
    // below are bare screens.
    registry.registerScene(program, canvasSensorDataScene, [] { return new NavigationController(new CanvasSensorDataViewController); });
    registry.registerScene(program, FullScreenSensorPageViewController::sceneIdentifier,
                           [] { return new FullScreenSensorPageViewController; });
    registry.registerScene(program, SensorGraphViewController::sceneIdentifier, [] { return new SensorGraphViewController; });
}

}  // namespace kuldar
