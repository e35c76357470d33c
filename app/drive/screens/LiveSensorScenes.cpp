/*
 * Registers the panel and its page under one storyboard name, taking each identifier from the
 * controller's own constant.
 */
#include "app/drive/screens/LiveSensorScenes.h"

#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/platform/SceneRegistry.h"

namespace kuldar {

void LiveSensorScenes::registerScenes(SceneRegistry& registry) {
    // The program screen's storyboard holds the panel and its pages.
    const QString storyboard = QStringLiteral("Program");
    // The factory makes a new controller on each call and gives it no parent, so whoever asks for
    // the scene must take ownership.
    registry.registerScene(storyboard, LiveSensorContainerViewController::sceneIdentifier,
                           [] { return new LiveSensorContainerViewController; });
    registry.registerScene(storyboard, LiveSensorViewController::sceneIdentifier, [] { return new LiveSensorViewController; });
}

}  // namespace kuldar
