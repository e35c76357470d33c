/*
 * Registers a factory under the main storyboard's name that builds a new DrivingViewController
 * each time it is called.
 */
#include "app/drive/DrivingScenes.h"

#include "app/drive/DrivingViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void DrivingScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::mainName, QString::fromLatin1(sceneName), [] { return new DrivingViewController; });
}

}  // namespace kuldar
