/*
 * Fills the single section of the My Activities row from the challenges held by the workbook
 * source. The item count and the cell method both branch on showLoadingSection, so the lone
 * loading item and the card drawn for it agree. Where no proper cell can be given, a blank card is
 * returned instead.
 */
#include "app/classes/activities/StudentMyActivitiesDataSource.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/browse/home/NestedRowCards.h"

namespace kuldar {

StudentMyActivitiesDataSource::StudentMyActivitiesDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent)
    : MyWorkbookDataSource(collectionView, filter, parent) {
    setContentSection(0);
}

// Failed loads end here too, so the page never waits for a failed row.
void StudentMyActivitiesDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    MyWorkbookDataSource::reloadFeedWithError(error);
    finishLoading();
}

int StudentMyActivitiesDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

int StudentMyActivitiesDataSource::numberOfItemsInSection(CollectionView&, int) {
    // Challenges already held are not counted during a load: five of them still give one item.
    return showLoadingSection ? 1 : int(challenges.size());
}

CollectionViewCell* StudentMyActivitiesDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (showLoadingSection) {
        if (CollectionViewCell* loading = NestedRowCards::loadingCard(collectionView, indexPath)) return loading;
        return NestedRowCards::blankCard(collectionView, indexPath);
    }
    // Guards the list access below: with three challenges, row 3 gets a blank card.
    if (indexPath.row < 0 || indexPath.row >= challenges.size()) return NestedRowCards::blankCard(collectionView, indexPath);
    const std::shared_ptr<ChallengeModel>& challenge = challenges.at(indexPath.row);
    if (challenge->isInvalidated()) {
        // An invalidated challenge never reaches the cell; the section is asked to reload and a
        // blank card fills the place.
        NestedRowCards::reloadSectionLater(collectionView, indexPath.section);
        return NestedRowCards::blankCard(collectionView, indexPath);
    }
    auto* cell = qobject_cast<MyWorkbookCollectionViewCell*>(
        collectionView.dequeueReusableCell(MyWorkbookCollectionViewCell::reuseIdentifier, indexPath));
    if (!cell) return NestedRowCards::blankCard(collectionView, indexPath);
    cell->configureForChallenge(challenge);
    return cell;
}

}  // namespace kuldar
