/*
 * Feeds the featured activities row: a loading card while the list loads, then the activities up
 * to the row's cap and a see-more card. The item count and the choice of cell read the same flag
 * and list, so a change to one must be matched in the other.
 */
#include "app/browse/home/FeaturedActivityDataSource.h"

#include "app/browse/home/NestedRowCards.h"

namespace kuldar {

// The cap comes after the base has queued the row's reload, so the reload shows the capped list.
void FeaturedActivityDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    ActivityKuldarDataSource::reloadFeedWithError(error);
    if (activities.size() > NestedRowCards::maxFeaturedItemCount) activities = activities.first(NestedRowCards::maxFeaturedItemCount);
    finishLoading();
}

int FeaturedActivityDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int FeaturedActivityDataSource::numberOfItemsInSection(CollectionView&, int) {
    return NestedRowCards::count(showLoadingSection, int(activities.size()), true);
}

CollectionViewCell* FeaturedActivityDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (showLoadingSection) return NestedRowCards::loadingCard(collectionView, indexPath);
    const int items = int(activities.size());
    // With 9 activities, rows 0 to 8 are activities, row 9 is see-more and row 10 is blank. Both
    // tests must stay ahead of at().
    if (indexPath.row == items) return NestedRowCards::seeMoreCard(collectionView, indexPath);
    if (indexPath.row < 0 || indexPath.row > items) return NestedRowCards::blankCard(collectionView, indexPath);
    return NestedRowCards::activityCard(collectionView, indexPath, activities.at(indexPath.row));
}

}  // namespace kuldar
