/*
 * Registers the row layouts and the supported-robots scene under the names they are later
 * requested by. registerScenes runs registerNibs first, so one call sets up both.
 */
#include "app/activities/detail/ActivityDetailScenes.h"

#include "app/activities/detail/ActivityAttachedProgramCell.h"
#include "app/activities/detail/ActivityLearningStandardsCell.h"
#include "app/activities/detail/ActivityMetaDataCell.h"
#include "app/browse/details/ContentDetailsCreatorCell.h"
#include "app/browse/details/ContentDetailsSocialCell.h"
#include "app/browse/details/SupportedRobotsViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void ActivityDetailScenes::registerNibs() {
    ActivityMetaDataCell::registerNib();
    ActivityAttachedProgramCell::registerNib();
    ContentDetailsCreatorCell::registerNib();
    ContentDetailsSocialCell::registerNib();
    ActivityLearningStandardsCell::registerNib();
}

void ActivityDetailScenes::registerScenes(SceneRegistry& registry) {
    registerNibs();
    // Stores a factory instead of a controller: nothing is built at registration, and each call of
    // the factory makes a new controller.
    registry.registerScene(Storyboard::activitiesName, SupportedRobotsViewController::sceneIdentifier,
                           [] { return new SupportedRobotsViewController; });
}

}  // namespace kuldar
