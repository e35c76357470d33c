/*
 * Registers the activity list screens under one storyboard name, each with a factory that makes a
 * new controller per call, so that other code can open them by scene identifier without including
 * their classes.
 */
#include "app/activities/lists/ActivityListScenes.h"

#include "app/activities/lists/ActivityCommunityViewController.h"
#include "app/activities/lists/ActivityKuldarViewController.h"
#include "app/browse/lists/ActivityContainerViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void ActivityListScenes::registerScenes(SceneRegistry& registry) {
    const QString& activities = Storyboard::activitiesName;
    registry.registerScene(activities, ActivityKuldarViewController::sceneIdentifier, [] { return new ActivityKuldarViewController; });
    registry.registerScene(activities, ActivityCommunityViewController::sceneIdentifier, [] { return new ActivityCommunityViewController; });
    // Segues are registered per scene, so both lists need their own set; a list scene added above
    // must join this loop to get the details drawers and the filter screen.
    for (const QString& scene : {ActivityKuldarViewController::sceneIdentifier, ActivityCommunityViewController::sceneIdentifier})
        ContentCollectionViewController::registerSegues(registry, activities, scene);
    // The teachers' and parents' Activities section: the lists behind a tab menu.
    registry.registerScene(activities, ActivityContainerViewController::sceneIdentifier, [] { return new ActivityContainerViewController; });
    // Names the container registered just above, so the two identifiers must stay the same.
    registry.setInitialScene(activities, ActivityContainerViewController::sceneIdentifier);
}

}  // namespace kuldar
