/*
 * Fills the scene registry with the screens and segues of a teacher's assignments, under the
 * activities storyboard's name. Scenes are handed over as factories that construct the screen when
 * called, and the segues added here name their source and target by identifier. From the
 * assignments list a teacher reaches either an assignment's classes or the class drawer, and from
 * the details screen inside the drawer a learner's review.
 */
#include "app/classes/assignments/AssignmentScenes.h"

#include "app/classes/assignments/ActivityAssignmentsViewController.h"
#include "app/classes/assignments/ActivityClassDetailsViewController.h"
#include "app/classes/assignments/AssignActivityViewController.h"
#include "app/classes/assignments/AssignmentAnswerReviewViewController.h"
#include "app/classes/assignments/AssignmentClassesViewController.h"
#include "app/classes/assignments/TeacherClassesViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"

namespace kuldar {

void AssignmentScenes::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, ActivityAssignmentsViewController::sceneIdentifier, [] { return new ActivityAssignmentsViewController; });
    ContentCollectionViewController::registerSegues(registry, activities, ActivityAssignmentsViewController::sceneIdentifier);
    registry.registerScene(activities, AssignmentClassesViewController::sceneIdentifier, [] { return new AssignmentClassesViewController; });
    // The list's scene is the source of two segues added in this code, told apart by their names:
    // this one leads to the classes, the one in registerClassDetails to the drawer.
    registry.addSegue(activities, ActivityAssignmentsViewController::sceneIdentifier,
                      SegueTemplate::modal(ActivityAssignmentsViewController::assignmentActivitySegue, AssignmentClassesViewController::sceneIdentifier));
    // The activity details' class picker; the details screen adds the segue to it.
    registry.registerScene(activities, AssignActivityViewController::sceneIdentifier, [] { return new AssignActivityViewController; });
    registerClassDetails(registry);
    AssignmentAnswerReviewViewController::registerScenes(registry);
}

// A class's learners open in a drawer of their own, and a learner's review is pushed onto it.
void AssignmentScenes::registerClassDetails(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, ActivityClassDetailsViewController::sceneIdentifier, [] { return new ActivityClassDetailsViewController; });
    // When it runs, the factory looks the details scene up in the shared registry, not in the one
    // passed in, so the details scene must be registered there by the time the drawer opens.
    registry.registerScene(activities, ActivityClassDetailsViewController::navigationScene, [] {
        return new DrawerNavigationController(
            SceneRegistry::shared().instantiate(Storyboard::activitiesName, ActivityClassDetailsViewController::sceneIdentifier));
    });
    // Targets the drawer rather than the bare details screen, because the push to the review needs
    // a navigation controller around the details.
    registry.addSegue(activities, ActivityAssignmentsViewController::sceneIdentifier,
                      SegueTemplate::modal(ActivityAssignmentsViewController::classDetailsSegue, ActivityClassDetailsViewController::navigationScene));
    // A teacher's Classes section opens the same drawer for a class's assignment.
    registry.registerScene(activities, TeacherClassesViewController::sceneIdentifier, [] { return new TeacherClassesViewController; });
    registry.addSegue(activities, TeacherClassesViewController::sceneIdentifier,
                      SegueTemplate::modal(TeacherClassesViewController::classDetailsSegue, ActivityClassDetailsViewController::navigationScene));
    // The push starts at the details scene and not at the drawer, so one segue serves both ways
    // in, from the assignments list and from the Classes section.
    registry.addSegue(activities, ActivityClassDetailsViewController::sceneIdentifier,
                      SegueTemplate::push(ActivityClassDetailsViewController::reviewSegue, ActivityClassDetailsViewController::reviewScene));
}

}  // namespace kuldar
