/*
 * Shows the getting-started activities as a row whose data source is supplied from outside the
 * row. HomeRowController prepares the row, hands over the source and ties the row to its cell
 * after the view has loaded. Opening an activity by index path stays with the base list, as this
 * row has no card past its last activity.
 */
#include "app/browse/home/GettingStartedCollectionViewController.h"

#include "app/browse/home/GettingStartedActivitiesDataSource.h"
#include "app/browse/home/HomeRowController.h"
#include "app/content/ActivityManager.h"

#include <memory>

namespace kuldar {

GettingStartedCollectionViewController::GettingStartedCollectionViewController(QWidget* parent) : ActivityContentCollectionViewController(parent) {
    HomeRowController::prepare(*this);
}

std::optional<QList<ActivityModelPtr>> GettingStartedCollectionViewController::activities() const {
    // Gives nullopt for a null source too, since the cast fails on it.
    const auto* source = qobject_cast<const GettingStartedActivitiesDataSource*>(contentDataSource());
    if (!source) return std::nullopt;
    return source->activities;
}

// The list's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* GettingStartedCollectionViewController::setupDataSources() {
    std::unique_ptr<ContentCollectionDataSource> own(ActivityContentCollectionViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

// The page that owns the data source loads it.
void GettingStartedCollectionViewController::refreshDataFromAPI() {}

bool GettingStartedCollectionViewController::shouldLoadMoreItems() {
    // The key is the one the data source loads under; with another key the answer would be about a
    // different list.
    return ActivityManager::sharedInstance().hasMoreGettingStartedActivities(GettingStartedActivitiesDataSource::listKey);
}

void GettingStartedCollectionViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void GettingStartedCollectionViewController::viewDidLoad() {
    ActivityContentCollectionViewController::viewDidLoad();
    HomeRowController::attachToCell(*this, *this);
}

}  // namespace kuldar
