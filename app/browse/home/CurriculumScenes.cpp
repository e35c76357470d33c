/*
 * Tells the scene registry how to build the curriculum page, the category page and the pager, with
 * one factory for each pair of storyboard and scene identifier. The curriculum controller is
 * registered under two storyboards, and the details segues are then added for the two category
 * screens.
 */
#include "app/browse/home/CurriculumScenes.h"

#include "app/browse/home/ActivityPremiumInnerViewController.h"
#include "app/browse/home/ActivityPremiumViewController.h"
#include "app/browse/home/CRVNestedContentCollectionViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

void CurriculumScenes::registerScenes(SceneRegistry& registry) {
    const QString& views = Storyboard::collectionViewsName;
    const QString& activities = Storyboard::activitiesName;
    // It captures nothing, so one lambda serves both registrations; each call makes a new
    // controller without a parent.
    const auto curriculum = [] { return new CRVNestedContentCollectionViewController; };
    registry.registerScene(views, CRVNestedContentCollectionViewController::sceneIdentifier, curriculum);
    registry.registerScene(activities, CRVNestedContentCollectionViewController::containerSceneIdentifier, curriculum);
    registry.registerScene(views, ActivityPremiumViewController::sceneIdentifier, [] { return new ActivityPremiumViewController; });
    registry.registerScene(activities, ActivityPremiumInnerViewController::sceneIdentifier,
                           [] { return new ActivityPremiumInnerViewController; });
    ContentCollectionViewController::registerSegues(registry, views, ActivityPremiumViewController::sceneIdentifier);
    ContentCollectionViewController::registerSegues(registry, activities, ActivityPremiumInnerViewController::sceneIdentifier);
}

}  // namespace kuldar
