/*
 * Adapts the workbook list to life inside a row cell, leaving its source, selection and attachment
 * to HomeRowController. The constructor prepares the controller and turns its layout vertical, and
 * setupWith passes on the cell and source. The two view callbacks run the workbook's step first
 * and then add the row's own.
 */
#include "app/classes/activities/StudentActivitiesViewController.h"

#include "app/analytics/Analytics.h"
#include "app/browse/home/HomeRowController.h"
#include "app/classes/activities/NestedScrolling.h"

#include <memory>

namespace kuldar {

StudentActivitiesViewController::StudentActivitiesViewController(QWidget* parent) : MyWorkbookViewController(parent) {
    HomeRowController::prepare(*this);
    // A list of lines, not the rows' sideways strip.
    collectionView()->collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Vertical);
}

void StudentActivitiesViewController::setupWith(NestedContentOuterCollectionViewCell* cell, ContentCollectionDataSource* dataSource,
                                                bool enableScrolling) {
    // Set before the shared setup runs, so the extra padding is already on the cell by then; a
    // null cell skips only this line.
    if (cell) cell->additionalBottomPadding = additionalCardHeight;
    NestedCollectionProtocol::setupWith(cell, dataSource, enableScrolling);
}

// The workbook's own source would be a second one beside the page's: it goes at once.
ContentCollectionDataSource* StudentActivitiesViewController::setupDataSources() {
    // The pointer holds the workbook's source until the return value has been worked out, then
    // deletes it, so nothing may keep a reference to it.
    std::unique_ptr<ContentCollectionDataSource> own(MyWorkbookViewController::setupDataSources());
    return HomeRowController::dataSourceFor(*this, *this);
}

std::optional<QString> StudentActivitiesViewController::analyticsScreenTitle() const {
    return Analytics::word(&PageName::classroomMyActivities);
}

void StudentActivitiesViewController::didSelectItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    HomeRowController::selectFromStrip(*this, collectionView, indexPath);
}

void StudentActivitiesViewController::viewDidLoad() {
    MyWorkbookViewController::viewDidLoad();
    HomeRowController::attachToCell(*this, *this);
}

void StudentActivitiesViewController::viewDidAppear(bool animated) {
    MyWorkbookViewController::viewDidAppear(animated);
    if (CollectionView* list = collectionView()) NestedScrolling::setScrollEnabled(*list, isEnableScrolling());
}

}  // namespace kuldar
