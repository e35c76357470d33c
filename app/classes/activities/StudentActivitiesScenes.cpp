/*
 * Adds two scene factories to the registry, each building a new controller without a parent when
 * called, then ties a content list's segues to the second scene.
 */
#include "app/classes/activities/StudentActivitiesScenes.h"

#include "app/classes/activities/StudentActivitiesNestedCollectionViewController.h"
#include "app/classes/activities/StudentActivitiesViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void StudentActivitiesScenes::registerScenes(SceneRegistry& registry) {
    registry.registerScene(Storyboard::collectionViewsName, StudentActivitiesNestedCollectionViewController::sceneIdentifier,
                           [] { return new StudentActivitiesNestedCollectionViewController; });
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, StudentActivitiesViewController::sceneIdentifier, [] { return new StudentActivitiesViewController; });
    // Storyboard name and scene identifier must match the registration just above, or the segues
    // would belong to another scene.
    ContentCollectionViewController::registerSegues(registry, activities, StudentActivitiesViewController::sceneIdentifier);
}

}  // namespace kuldar
