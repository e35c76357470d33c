#include "app/activities/steps/ActivityStepScenes.h"

#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/program/canvas/CanvasContainerViewController.h"

namespace kuldar {

void ActivityStepScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(ActivityStepContainerViewController::storyboardName, ActivityStepContainerViewController::sceneIdentifier,
                           [] { return new ActivityStepContainerScreen; });
    // A step's program file opens as a new program on a program screen of its own.
    registry.addSegue(ActivityStepContainerViewController::storyboardName, ActivityStepContainerViewController::sceneIdentifier,
                      SegueTemplate::modal(ActivityStepContainerScreen::canvasSegue, CanvasContainerViewController::sceneIdentifier,
                                           std::nullopt, CanvasContainerViewController::storyboardName));
}

}  // namespace kuldar
