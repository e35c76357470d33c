/*
 * Fills the scene registry with factories for the home page and its rows, all under one storyboard
 * name. Each factory builds a new controller when it is called, so registering creates none.
 */
#include "app/browse/home/HomeScenes.h"

#include "app/browse/home/ContinueActivitiesCollectionViewController.h"
#include "app/browse/home/ContinueProgramsCollectionViewController.h"
#include "app/browse/home/FeaturedActivitiesCollectionViewController.h"
#include "app/browse/home/FeaturedProgramsCollectionViewController.h"
#include "app/browse/home/GettingStartedCollectionViewController.h"
#include "app/browse/home/HomeNestedContentCollectionViewController.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/kit/base/Storyboard.h"

namespace kuldar {

namespace {

// Row needs a static sceneIdentifier and a default constructor. The scene and its segues are
// registered under the same storyboard and identifier, so the two must change together.
template <typename Row>
void registerRow(SceneRegistry& registry) {
    const QString& views = Storyboard::collectionViewsName;
    registry.registerScene(views, Row::sceneIdentifier, [] { return new Row; });
    ContentCollectionViewController::registerSegues(registry, views, Row::sceneIdentifier);
}

}  // namespace

void HomeScenes::registerScenes(SceneRegistry& registry) {
    // The page is registered directly and not through registerRow, which would also give it the
    // segues of a content list.
    registry.registerScene(Storyboard::collectionViewsName, HomeNestedContentCollectionViewController::sceneIdentifier,
                           [] { return new HomeNestedContentCollectionViewController; });
    registerRow<GettingStartedCollectionViewController>(registry);
    registerRow<FeaturedActivitiesCollectionViewController>(registry);
    registerRow<FeaturedProgramsCollectionViewController>(registry);
    registerRow<ContinueActivitiesCollectionViewController>(registry);
    registerRow<ContinueProgramsCollectionViewController>(registry);
}

}  // namespace kuldar
