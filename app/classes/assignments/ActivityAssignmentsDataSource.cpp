/*
 * Feeds the assignments grid from the activity manager's list. refreshData and
 * loadNextPageWithOrder both end in load, which asks the manager for the assignments and then, on
 * success or failure, calls reloadFeedWithError to copy the manager's list into assignments and
 * end the loading state. Cells and item lookups read that copy, not the manager. The base class is
 * asked first for a cell, and a card is made only when it has none to give.
 */
#include "app/classes/assignments/ActivityAssignmentsDataSource.h"

#include "app/activities/lists/ActivityAssignmentCollectionViewCell.h"
#include "app/content/ActivityManager.h"
#include "app/foundation/core/Macros.h"
#include "app/platform/FutureEnding.h"

namespace kuldar {

ActivityAssignmentsDataSource::ActivityAssignmentsDataSource(CollectionView* collectionView, QObject* parent)
    : ContentCollectionDataSource(collectionView, parent) {
    emptyTitle = Macros::trovString(QStringLiteral("You Have No Assignments!"));
    emptyMessage = Macros::trovString(QStringLiteral(
        "To assign an activity, go to any activity and tap the \"Assign\" button. Then select the class you want to assign it to."));
    showEmptySection = true;
    showNoInternet = true;
    // The base never registers the card; the screen's grid provides it under its name.
    if (collectionView)
        collectionView->registerClass<ActivityAssignmentCollectionViewCell>(ActivityAssignmentCollectionViewCell::reuseIdentifier);
}

QVariant ActivityAssignmentsDataSource::itemAtIndexPath(const IndexPath& indexPath) const {
    const ActivityAssignmentPtr assignment = assignmentAtIndexPath(indexPath);
    return assignment ? QVariant::fromValue(assignment) : QVariant();
}

ActivityAssignmentPtr ActivityAssignmentsDataSource::assignmentAtIndexPath(const IndexPath& indexPath) const {
    // The range check alone is not enough: the list can hold cards while the loading or empty row
    // stands in their place, and row 0 would then give a card that is not on screen.
    if (showLoadingSection || showEmptySection) return nullptr;
    if (indexPath.row < 0 || indexPath.row >= assignments.size()) return nullptr;
    return assignments.at(indexPath.row);
}

void ActivityAssignmentsDataSource::updateItems(const QVariantList& newItems) {
    ActivityAssignmentList replaced;
    // Items that hold no assignment, or a null one, are dropped: three items with one null among
    // them leave a list of two.
    for (const QVariant& item : newItems)
        if (auto assignment = item.value<ActivityAssignmentPtr>()) replaced.append(assignment);
    assignments = replaced;
}

std::optional<QFuture<void>> ActivityAssignmentsDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    // The base's return value is not used; the caller gets the future from load, which follows the
    // request to the service.
    ContentCollectionDataSource::refreshData(filter, showLoading);
    return load();
}

void ActivityAssignmentsDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    showLoadingMoreCells = true;
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    load();
}

QFuture<void> ActivityAssignmentsDataSource::load() {
    // The list handed over on success is ignored because reloadFeedWithError reads the manager's
    // copy, so both outcomes share one path.
    return Futures::handleToEnd(
        ActivityManager::sharedInstance().loadAssignments(true), this,
        [this](const ActivityAssignmentList&) { reloadFeedWithError(std::nullopt); },
        [this](const Error& error) { reloadFeedWithError(error); });
}

void ActivityAssignmentsDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    assignments = ActivityManager::sharedInstance().assignments().value_or(ActivityAssignmentList());
    // A failed load says so in place of the cards, even over cards held from before: they would
    // pass for the service's answer. The next load that works brings them back.
    stopLoadingWithError(error, true);
}

CollectionViewCell* ActivityAssignmentsDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* cell = qobject_cast<ActivityAssignmentCollectionViewCell*>(
        collectionView.dequeueReusableCell(ActivityAssignmentCollectionViewCell::reuseIdentifier, indexPath));
    if (cell && indexPath.row >= 0 && indexPath.row < assignments.size()) cell->configureForAssignment(assignments.at(indexPath.row));
    return cell;
}

}  // namespace kuldar
