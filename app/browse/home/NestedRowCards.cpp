/*
 * Supplies the cards that rows of different kinds have in common, each dequeued from the given
 * list by its cell class's reuse identifier and then configured, and a way to reload a section
 * later. The loading, see-more and activity cards come back null if the dequeued cell is of
 * another class, so callers have to allow for that.
 */
#include "app/browse/home/NestedRowCards.h"

#include "app/browse/lists/ActivityFeedCollectionViewCell.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/browse/lists/EmptyCollectionViewCell.h"
#include "app/browse/lists/LoadingCollectionViewCell.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "link/platform/MainQueue.h"

#include <QPointer>

namespace kuldar {

CollectionViewCell* NestedRowCards::loadingCard(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<LoadingCollectionViewCell*>(
        collectionView.dequeueReusableCell(LoadingCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell) return nullptr;
    // Cells are reused, so the background is hidden and the spinner started each time the card is
    // handed out.
    if (cell->cardBackground()) cell->cardBackground()->setHidden(true);
    if (cell->activitySpinner()) cell->activitySpinner()->startAnimating();
    return cell;
}

CollectionViewCell* NestedRowCards::seeMoreCard(CollectionView& collectionView, const IndexPath& indexPath) {
    auto* cell = qobject_cast<ContentCollectionViewCell*>(
        collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    if (cell) cell->configureForSeeMore();
    return cell;
}

CollectionViewCell* NestedRowCards::activityCard(CollectionView& collectionView, const IndexPath& indexPath,
                                                 const ActivityModelPtr& activity) {
    auto* cell = qobject_cast<ActivityFeedCollectionViewCell*>(
        collectionView.dequeueReusableCell(ActivityFeedCollectionViewCell::reuseIdentifier, indexPath));
    if (cell) cell->configureForActivity(activity);
    return cell;
}

CollectionViewCell* NestedRowCards::blankCard(CollectionView& collectionView, const IndexPath& indexPath) {
    return collectionView.dequeueReusableCell(EmptyCollectionViewCell::reuseIdentifier, indexPath);
}

void NestedRowCards::reloadSectionLater(CollectionView& collectionView, int section) {
    // The reload is posted to the main queue instead of running inside the caller. The list may be
    // destroyed before its turn comes, so it is held weakly and the reload is then dropped. The
    // section number is copied as it is now and is not adjusted if the sections change in between.
    MainQueue::shared().post([list = QPointer<CollectionView>(&collectionView), section] {
        if (list) list->reloadSections({section});
    });
}

}  // namespace kuldar
