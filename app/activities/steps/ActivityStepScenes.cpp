#include "app/activities/steps/ActivityStepScenes.h"

#include "app/activities/steps/ActivityStepContainerScreen.h"
#include "app/platform/SceneRegistry.h"

namespace kuldar {

void ActivityStepScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(ActivityStepContainerViewController::storyboardName, ActivityStepContainerViewController::sceneIdentifier,
                           [] { return new ActivityStepContainerScreen; });
}

}  // namespace kuldar
