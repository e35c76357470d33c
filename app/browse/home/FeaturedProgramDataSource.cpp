#include "app/browse/home/FeaturedProgramDataSource.h"

#include "app/browse/home/NestedRowCards.h"
#include "app/browse/lists/ContentCollectionViewCell.h"

#include <algorithm>

namespace kuldar {

FeaturedProgramDataSource::FeaturedProgramDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent)
    : KuldarProgramDataSource(collectionView, filter, parent) {}

// The cap comes after the base has queued the row's reload, so the reload shows the capped list.
void FeaturedProgramDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    KuldarProgramDataSource::reloadFeedWithError(error);
    if (programs.size() > NestedRowCards::maxFeaturedItemCount) programs = programs.first(NestedRowCards::maxFeaturedItemCount);
    finishLoading();
}

// The base's next page ends without reloadFeedWithError, so the row counts no more than its cap
// even before the next load caps the list again.
int FeaturedProgramDataSource::shownCount() const { return std::min(int(programs.size()), NestedRowCards::maxFeaturedItemCount); }

int FeaturedProgramDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int FeaturedProgramDataSource::numberOfItemsInSection(CollectionView&, int) {
    return NestedRowCards::count(showLoadingSection, shownCount(), true);
}

CollectionViewCell* FeaturedProgramDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (showLoadingSection) return NestedRowCards::loadingCard(collectionView, indexPath);
    const int items = shownCount();
    if (indexPath.row == items) return NestedRowCards::seeMoreCard(collectionView, indexPath);
    if (indexPath.row < 0 || indexPath.row > items) return NestedRowCards::blankCard(collectionView, indexPath);
    auto* cell = qobject_cast<ContentCollectionViewCell*>(
        collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    const ProgramModelPtr& program = programs.at(indexPath.row);
    if (program->isInvalidated()) {
        NestedRowCards::reloadSectionLater(collectionView, indexPath.section);
        return cell;
    }
    if (cell) cell->configureForSampleProgram(program, program->favoriteCount() == 0);
    return cell;
}

}  // namespace kuldar
