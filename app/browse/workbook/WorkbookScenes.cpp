/*
 * The scene and its segues are registered under one storyboard name and one scene identifier, so
 * both refer to the same screen, and the factory makes a new MyWorkbookViewController whenever it
 * runs.
 */
#include "app/browse/workbook/WorkbookScenes.h"

#include "app/browse/workbook/MyWorkbookViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void WorkbookScenes::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, MyWorkbookViewController::sceneIdentifier, [] { return new MyWorkbookViewController; });
    ContentCollectionViewController::registerSegues(registry, activities, MyWorkbookViewController::sceneIdentifier);
}

}  // namespace kuldar
