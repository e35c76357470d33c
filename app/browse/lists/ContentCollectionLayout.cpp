// The grid's geometry, paging and selection of ContentCollectionViewController.
#include "app/browse/lists/ContentCollectionViewController.h"

#include "app/browse/filters/FilterReusableView.h"
#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/ui/screens/ContentCellSize.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

// The filter section gets a top inset while its bar is needed; otherwise the top is 0, because the
// gap below each section already comes from its own bottom inset.
std::optional<EdgeInsets> ContentCollectionViewController::insetForSectionAtIndex(CollectionView&, int section) {
    const bool barOnTop = section == ContentCollectionDataSource::filterSection && contentDataSource_ && contentDataSource_->needFilter;
    return EdgeInsets{barOnTop ? sectionInset : 0, sectionInset, sectionInset, sectionInset};
}

std::optional<double> ContentCollectionViewController::minimumLineSpacingForSectionAtIndex(CollectionView&, int) {
    return lineSpacing;
}

// The grid's own default gap is wider than the one the cards are sized for, which would push
// the last card of every row onto a row of its own.
std::optional<double> ContentCollectionViewController::minimumInteritemSpacingForSectionAtIndex(CollectionView&, int) {
    return cardSpacing;
}

// The list's own data source is always the grid's: the set-up makes it so and nothing replaces it.
std::optional<QSizeF> ContentCollectionViewController::sizeForItemAtIndexPath(CollectionView& grid, const IndexPath& indexPath) {
    const double width = grid.viewport()->width();
    const double height = grid.viewport()->height();
    // Takes off the two side insets that insetForSectionAtIndex gives, so a full-width cell fills
    // its row exactly: a viewport 400 wide with an inset of 10 would leave 380.
    const double fullWidth = width - 2 * sectionInset;
    if (indexPath.section == ContentCollectionDataSource::filterSection && showsFilterBar()) return QSizeF(fullWidth, filterBarHeight);
    ContentCollectionDataSource* source = contentDataSource_.get();
    if (source) {
        // Loading is tested before the error, so if both hold, the row takes the loading height.
        if (indexPath.section == ContentCollectionDataSource::loadMoreSection && source->showLoadingMoreCells)
            return QSizeF(fullWidth, loadMoreHeight);
        if (indexPath.section == ContentCollectionDataSource::loadMoreSection && source->showsLoadMoreError())
            return QSizeF(fullWidth, loadMoreErrorHeight);
        if (indexPath.section == ContentCollectionDataSource::contentSection) {
            // The loading and empty states are single cells that fill nearly the whole viewport,
            // so card sizing is skipped for them.
            if (source->showLoadingSection || source->showEmptySection) return QSizeF(fullWidth, height - stateCellHeightInset);
            return cardSize(grid);
        }
    }
    // Reached without a data source, or for a section that has none of the states above.
    return QSizeF(fullWidth, height);
}

QSizeF ContentCollectionViewController::cardSize(CollectionView& grid) const {
    // With no delegate, or one that offers no offset, the cards get no extra height.
    const double extra = delegate_ ? delegate_->heightOffset().value_or(0) : 0;
    return ContentCellSize::contentCellSizeWithSize(grid.viewport()->size(), ContentCellSize::defaultContentCellTargetWidth(),
                                                    minimumCardsPerRow, extra);
}

// Does two jobs: it asks for the next page when the last row appears, and it puts the search text
// back into a filter bar that comes into view. The first returns early, so a call that starts a
// page leaves the bar alone.
void ContentCollectionViewController::willDisplayCell(CollectionView&, CollectionViewCell& cell, const IndexPath& indexPath) {
    ContentCollectionDataSource* source = contentDataSource_.get();
    if (!source) return;
    // The row alone is compared, whatever the section: the rule the lists have always followed.
    if (indexPath.row == source->numberOfItems() - 1 && delegate_ && delegate_->shouldLoadMoreItems() && !source->showLoadingMoreCells) {
        // Raised before the reload and the request: the cells displayed meanwhile fail the test
        // above, so the same page is not asked for twice.
        source->showLoadingMoreCells = true;
        QPointer<CollectionView> grid(collectionView_);
        // Posted instead of called, as the grid is still in the middle of displaying this cell.
        // The guarded pointer covers a grid destroyed before the block runs.
        MainQueue::shared().post([grid] {
            if (grid) grid->reloadData();
        });
        delegate_->loadNextPage();
        return;
    }
    const std::optional<QString> keyword = selectedFilter() ? selectedFilter()->keyword : std::nullopt;
    if (indexPath.section != ContentCollectionDataSource::filterSection || !keyword) return;
    if (auto* bar = qobject_cast<FilterReusableView*>(&cell)) {
        bar->setSearchTerm(*keyword);
        bar->resetSearchBar(true);
    }
}

// The filter bar is not an item, and during a reload an index path may no longer match the row the
// user saw.
bool ContentCollectionViewController::shouldSelectItemAtIndexPath(const IndexPath& indexPath) const {
    if (indexPath.section == ContentCollectionDataSource::filterSection) return false;
    ContentCollectionDataSource* source = contentDataSource_.get();
    return source && !source->isReloading();
}

void ContentCollectionViewController::didSelectItemAtIndexPath(CollectionView&, const IndexPath& indexPath) {
    // Repeats the check, so a caller that did not ask first cannot open an item during a reload.
    if (shouldSelectItemAtIndexPath(indexPath) && delegate_) delegate_->didSelectItemAtIndexPath(indexPath);
}

}  // namespace kuldar
