/*
 * Feeds the Getting Started row from ActivityManager. A load stores its result under the row's
 * list key, and loadedActivities reads it back under the same key, so the two must not drift
 * apart. Once loading has ended, each row maps straight to an activity, with no extra card at the
 * end.
 */
#include "app/browse/home/GettingStartedActivitiesDataSource.h"

#include "app/browse/home/NestedRowCards.h"
#include "app/content/ActivityManager.h"

namespace kuldar {

void GettingStartedActivitiesDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    // A filter without a sort name leaves an empty string here, not the name from the previous
    // filter.
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
}

QFuture<void> GettingStartedActivitiesDataSource::loadActivitiesWithFilter(FilterModel* filter, bool /*forceLoad*/) {
    // The caller's forceLoad is ignored and true is passed instead, so forced and unforced
    // requests behave alike.
    return ActivityManager::sharedInstance().loadGettingStartedActivitiesWithFilter(filter, true, listKey);
}

QList<ActivityModelPtr> GettingStartedActivitiesDataSource::loadedActivities() const {
    return ActivityManager::sharedInstance().gettingStartedActivities(listKey);
}

void GettingStartedActivitiesDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    ActivityContentCollectionDataSource::reloadFeedWithError(error);
    finishLoading();
}

int GettingStartedActivitiesDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int GettingStartedActivitiesDataSource::numberOfItemsInSection(CollectionView&, int) {
    return NestedRowCards::count(showLoadingSection, int(activities.size()), false);
}

CollectionViewCell* GettingStartedActivitiesDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (showLoadingSection) return NestedRowCards::loadingCard(collectionView, indexPath);
    // With 4 activities, rows 0 to 3 are activities and row 4 is already blank.
    if (indexPath.row < 0 || indexPath.row >= activities.size()) return NestedRowCards::blankCard(collectionView, indexPath);
    return NestedRowCards::activityCard(collectionView, indexPath, activities.at(indexPath.row));
}

}  // namespace kuldar
