/*
 * Static helpers that turn a content list screen into one sideways strip inside a row cell. They
 * prepare the strip's layout and card classes, choose the data source, then make the row cell the
 * strip's delegate and load the cards. Taps come back from the cell and go to the list's own
 * selection hook, unless they fall on the loading card or past the row's items.
 */
#include "app/browse/home/HomeRowController.h"

#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/browse/home/NestedCollectionProtocol.h"
#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewController.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/ui/screens/NavContainerDelegate.h"
#include "app/ui/kit/cells/CollectionView.h"

#include <QPointer>

namespace kuldar {

void HomeRowController::prepare(ContentCollectionViewController& controller) {
    CollectionView& strip = *controller.collectionView();
    strip.collectionViewLayout().setScrollDirection(CollectionViewFlowLayout::ScrollDirection::Horizontal);
    strip.registerClass<ActivityFeedCollectionViewCell>(ActivityFeedCollectionViewCell::reuseIdentifier);
    strip.registerClass<ContentCollectionViewCell>(ContentCollectionViewCell::reuseIdentifier);
    strip.registerClass<MyWorkbookCollectionViewCell>(MyWorkbookCollectionViewCell::reuseIdentifier);
    // The action is stored with the controller it acts on, so it holds the controller weakly and
    // does nothing once that is gone or presents nothing.
    QPointer<ContentCollectionViewController> row(&controller);
    controller.addUnwindAction(unwindAction, [row](Segue&) {
        if (row && row->presentedViewController()) row->dismiss(true);
    });
}

ContentCollectionDataSource* HomeRowController::dataSourceFor(NestedCollectionProtocol& row, ContentCollectionViewController& controller) {
    if (ContentCollectionDataSource* external = row.externalDataSource()) return external;
    return controller.contentDataSource();
}

void HomeRowController::attachToCell(NestedCollectionProtocol& row, ContentCollectionViewController& controller) {
    CollectionView* strip = controller.collectionView();
    if (!strip) return;
    // The delegate goes in before the reload, so that the row cell is already listening when the
    // first cards load.
    strip->setDelegate(row.cell());
    // The strip's first load, as a grid gets at its first layout.
    strip->reloadData();
}

void HomeRowController::selectFromStrip(ContentCollectionViewController& controller, CollectionView& strip, const IndexPath& indexPath) {
    if (qobject_cast<LoadingCollectionViewCell*>(strip.cellForItemAtIndexPath(indexPath))) return;
    if (ContentCollectionViewDelegate* hooks = controller.delegate()) hooks->didSelectItemAtIndexPath(indexPath);
}

bool HomeRowController::handledBeyondItems(const IndexPath& indexPath, int itemCount, NavContainerDelegate* navigation, int mainId,
                                           int subId) {
    // With 5 items, row 4 returns false and is left to the caller, row 5 is the see-more card and
    // jumps, and row 6 is swallowed. Without a navigation row 5 is swallowed too, so the caller
    // never looks up an item that does not exist.
    if (indexPath.row < itemCount) return false;
    if (indexPath.row == itemCount && navigation) navigation->jumpToSection(mainId, subId);
    return true;
}

IndexPath HomeRowController::programIndexPath(const IndexPath& indexPath) {
    // The row number carries over unchanged; only the section is replaced.
    return IndexPath{ContentCollectionDataSource::contentSection, indexPath.row};
}

}  // namespace kuldar
