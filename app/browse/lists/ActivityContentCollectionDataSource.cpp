/*
 * Keeps the activities of a list screen and runs their loading through hooks that subclasses
 * override. Refresh and paging both call loadActivitiesWithFilter() and, when it ends,
 * reloadFeedWithError(), which replaces the list with what loadedActivities() returns and then
 * leaves the loading state. Cells and taps read that list by row.
 */
#include "app/browse/lists/ActivityContentCollectionDataSource.h"

#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"

namespace kuldar {

ActivityContentCollectionDataSource::ActivityContentCollectionDataSource(CollectionView* collectionView,
                                                                         const std::optional<FilterModel>& filter, QObject* parent)
    : ContentCollectionDataSource(collectionView, parent) {
    noResultsTitle = noActivitiesTitle;
    if (collectionView) collectionView->registerClass<ActivityFeedCollectionViewCell>(ActivityFeedCollectionViewCell::reuseIdentifier);
    if (filter) setupWithFilterModel(*filter);
}

void ActivityContentCollectionDataSource::setupWithFilterModel(const FilterModel& filter) {
    filterModel = filter;
    needFilter = true;
    showNoInternet = true;
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    noResultsTitle = noActivitiesTitle;
}

// A missing activity becomes an invalid QVariant, from which value<ActivityModelPtr>() yields
// null, so callers need one null test.
QVariant ActivityContentCollectionDataSource::itemAtIndexPath(const IndexPath& indexPath) const {
    const ActivityModelPtr activity = activityAtIndexPath(indexPath);
    return activity ? QVariant::fromValue(activity) : QVariant();
}

ActivityModelPtr ActivityContentCollectionDataSource::activityAtIndexPath(const IndexPath& indexPath) const {
    // While the loading or the empty section shows, rows belong to placeholder cells, even if
    // activities still holds items.
    if (showLoadingSection || showEmptySection) return nullptr;
    if (indexPath.row < 0 || indexPath.row >= activities.size()) return nullptr;
    return activities.at(indexPath.row);
}

// Items that hold no activity are dropped, so the list can be shorter than newItems: three items
// with one null give two.
void ActivityContentCollectionDataSource::updateItems(const QVariantList& newItems) {
    QList<ActivityModelPtr> replaced;
    for (const QVariant& item : newItems)
        if (const auto activity = item.value<ActivityModelPtr>()) replaced.append(activity);
    activities = replaced;
}

std::optional<QFuture<void>> ActivityContentCollectionDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    ContentCollectionDataSource::refreshData(filter, showLoading);
    // The load reads filterModel, not the argument, so filterModel must hold a value once the base
    // call has returned.
    return Futures::handleToEnd(
        loadActivitiesWithFilter(&*filterModel, true), this, [this] { reloadFeedWithError(std::nullopt); },
        [this](const Error& error) { reloadFeedWithError(error); });
}

void ActivityContentCollectionDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    showLoadingMoreCells = true;
    // The hook takes a non-const pointer, hence the copy. It ends with this method, so a hook must
    // not use the pointer after returning its future.
    FilterModel query = filter;
    Futures::handleToEnd(
        loadActivitiesWithFilter(&query, false), this,
        [this] {
            showLoadingMoreCells = false;
            reloadFeedWithError(std::nullopt);
        },
        [this](const Error& error) { reloadFeedWithError(error); });
}

void ActivityContentCollectionDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    // Read after a failure too, so pages loaded earlier stay in the list.
    activities = loadedActivities();
    stopLoadingWithError(error, true);
}

// A ready future sends a refresh straight on to the reload; with the default loadedActivities()
// the list then keeps its items.
QFuture<void> ActivityContentCollectionDataSource::loadActivitiesWithFilter(FilterModel*, bool) { return Futures::ready(); }

CollectionViewCell* ActivityContentCollectionDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The base answers first with its own cells; null from it means that the row is an activity.
    if (CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* cell = qobject_cast<ActivityFeedCollectionViewCell*>(
        collectionView.dequeueReusableCell(ActivityFeedCollectionViewCell::reuseIdentifier, indexPath));
    if (cell && indexPath.row < activities.size()) cell->configureForActivity(activities.at(indexPath.row));
    return cell;
}

}  // namespace kuldar
