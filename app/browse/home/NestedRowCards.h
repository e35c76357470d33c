#pragma once

#include "app/content/ActivityModel.h"
#include "app/ui/kit/cells/IndexPath.h"

namespace kuldar {

class CollectionView;
class CollectionViewCell;

// What the home rows have in common: their caps, and the cards of a row of one section that are
// not items (the loading card, the see-more card, a blank card).
class NestedRowCards {
public:
    static constexpr int maxFeaturedItemCount = 9;
    static constexpr int maxContinueItemCount = 5;

    // One loading card while loading, else the items and the see-more card when there is one.
    static int count(bool loading, int items, bool seeMore) { return loading ? 1 : items + (seeMore ? 1 : 0); }
    // Its background hidden and its spinner turning.
    static CollectionViewCell* loadingCard(CollectionView& collectionView, const IndexPath& indexPath);
    static CollectionViewCell* seeMoreCard(CollectionView& collectionView, const IndexPath& indexPath);
    static CollectionViewCell* activityCard(CollectionView& collectionView, const IndexPath& indexPath, const ActivityModelPtr& activity);
    static CollectionViewCell* blankCard(CollectionView& collectionView, const IndexPath& indexPath);
    // An item deleted from the store while its card was shown: the section again, from the queue.
    static void reloadSectionLater(CollectionView& collectionView, int section);
};

}  // namespace kuldar
