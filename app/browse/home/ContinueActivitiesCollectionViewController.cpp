/*
 * Presents the workbook list as a row inside a cell of a larger page. HomeRowController prepares
 * the controller, supplies its data source, ties it to the cell and sees each selection before the
 * workbook does. Only a selection it does not handle, with the row's own kind of source in place,
 * reaches the workbook's code.
 */
#include "app/browse/home/ContinueActivitiesCollectionViewController.h"

#include "app/browse/home/ContinueActivityDataSource.h"
#include "app/browse/home/HomeRowController.h"
#include "app/ui/kit/bars/NavButtonId.h"

#include <memory>

namespace kuldar {

ContinueActivitiesCollectionViewController::ContinueActivitiesCollectionViewController(QWidget* parent) : MyWorkbookViewController(parent) {
    HomeRowController::prepare(*this);
}

std::optional<QList<std::shared_ptr<ChallengeModel>>> ContinueActivitiesCollectionViewController::activities() const {
    const auto* source = qobject_cast<const ContinueActivityDataSource*>(contentDataSource());
    // The cast gives null for a missing source as well as for one of another kind. Callers can
    // therefore tell "no such source" from an empty list of activities.
    if (!source) return std::nullopt;
    return source->challenges;
}

void ContinueActivitiesCollectionViewController::setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource, bool enableScrolling) {
    // The extra padding is in place before the shared set-up runs; that set-up is called even
    // without a cell.
    if (cell) cell->additionalBottomPadding = additionalCardHeight;
    NestedCollectionProtocol::setupWith(cell, dataSource, enableScrolling);
}

// The list's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* ContinueActivitiesCollectionViewController::setupDataSources() {
    // The workbook's source is deleted when this method returns, so the returned source must be a
    // different object.
    std::unique_ptr<ContentCollectionDataSource> own(MyWorkbookViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

// The page loads the row; the row loads once more only after the workbook's upload has ended.
void ContinueActivitiesCollectionViewController::refreshDataFromAPI() {
    // The flag lets one load through: it is cleared after the workbook's refresh, and further
    // calls do nothing until it is set again.
    if (!shouldRefreshData) return;
    MyWorkbookViewController::refreshDataFromAPI();
    shouldRefreshData = false;
}

void ContinueActivitiesCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    const auto items = activities();
    if (!items) return;
    // The item count is the capped one. With five activities, rows 0 to 4 have an activity behind
    // them, while row 5 is the see-more card and must not reach the workbook's selection code.
    if (HomeRowController::handledBeyondItems(indexPath, int(items->size()), navContainerDelegate(), NavButtonId::activities,
                                              NavButtonId::workbook))
        return;
    MyWorkbookViewController::didSelectItemAtIndexPath(indexPath);
}

void ContinueActivitiesCollectionViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void ContinueActivitiesCollectionViewController::viewDidLoad() {
    MyWorkbookViewController::viewDidLoad();
    HomeRowController::attachToCell(*this, *this);
}

}  // namespace kuldar
