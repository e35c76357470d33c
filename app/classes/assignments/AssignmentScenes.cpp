#include "app/classes/assignments/AssignmentScenes.h"

#include "app/classes/assignments/ActivityAssignmentsViewController.h"
#include "app/classes/assignments/AssignmentClassesViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void AssignmentScenes::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, ActivityAssignmentsViewController::sceneIdentifier, [] { return new ActivityAssignmentsViewController; });
    ContentCollectionViewController::registerSegues(registry, activities, ActivityAssignmentsViewController::sceneIdentifier);
    registry.registerScene(activities, AssignmentClassesViewController::sceneIdentifier, [] { return new AssignmentClassesViewController; });
    registry.addSegue(activities, ActivityAssignmentsViewController::sceneIdentifier,
                      SegueTemplate::modal(ActivityAssignmentsViewController::assignmentActivitySegue, AssignmentClassesViewController::sceneIdentifier));
}

}  // namespace kuldar
