/*
 * Caps the stored programs whenever a feed reload ends and shows them as cards of one section. The
 * cap is applied after the base class has handled the reload and before programsChanged is
 * emitted, so listeners and the cell methods see the same short list.
 */
#include "app/browse/home/ContinueProgramDataSource.h"

#include "app/browse/home/NestedRowCards.h"
#include "app/browse/lists/ContentCollectionViewCell.h"

namespace kuldar {

void ContinueProgramDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    UserProgramDataSource::reloadFeedWithError(error);
    // With a cap of five, eight programs set the flag and leave the first five. Nothing here
    // clears the flag, so it stays set even if a later delivery brings only three.
    if (programs.size() > NestedRowCards::maxContinueItemCount) {
        showMoreCell_ = true;
        programs = programs.first(NestedRowCards::maxContinueItemCount);
    }
    emit programsChanged();
    finishLoading();
}

int ContinueProgramDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int ContinueProgramDataSource::numberOfItemsInSection(CollectionView&, int) {
    return NestedRowCards::count(showLoadingSection, int(programs.size()), showMoreCell_);
}

CollectionViewCell* ContinueProgramDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (showLoadingSection) return NestedRowCards::loadingCard(collectionView, indexPath);
    // Program cards and the see-more card share this cell class, so one dequeued cell serves both
    // and the row decides how it is configured.
    auto* cell = qobject_cast<ContentCollectionViewCell*>(
        collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell) return NestedRowCards::blankCard(collectionView, indexPath);
    const int items = int(programs.size());
    if (indexPath.row == items) {
        cell->configureForSeeMore();
    } else if (indexPath.row >= 0 && indexPath.row < items) {
        const ProgramModelPtr& program = programs.at(indexPath.row);
        // An invalidated program must not be read, so the cell is returned without being
        // configured and a later reload of the section is requested.
        if (program->isInvalidated())
            NestedRowCards::reloadSectionLater(collectionView, indexPath.section);
        else
            cell->configureForMyProgram(program, false, false);
    }
    return cell;
}

}  // namespace kuldar
