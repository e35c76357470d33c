/*
 * Caps the list of started activities and turns it into the cards of a single section: loading,
 * activity, see-more or blank. Lists come in through setChallenges and loads end in
 * reloadFeedWithError; both trim, so the row count and the cells work from the same capped list.
 * Both also check the loading state first.
 */
#include "app/browse/home/ContinueActivityDataSource.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/browse/home/NestedRowCards.h"

namespace kuldar {

ContinueActivityDataSource::ContinueActivityDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent)
    : MyWorkbookDataSource(collectionView, filter, parent) {
    setContentSection(0);
}

void ContinueActivityDataSource::trimActivities() {
    // With a cap of five, seven arrivals set the flag and leave the first five. The next trim
    // finds five and returns here, so the flag must not be cleared on this path, or the see-more
    // card would vanish.
    if (challenges.size() <= NestedRowCards::maxContinueItemCount) return;
    showMoreCell_ = true;
    challenges = challenges.first(NestedRowCards::maxContinueItemCount);
}

void ContinueActivityDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    MyWorkbookDataSource::reloadFeedWithError(error);
    trimActivities();
    finishLoading();
}

int ContinueActivityDataSource::numberOfSectionsInCollectionView(CollectionView&) { return 1; }

// The store's first delivery after a fetch comes without a load's end: every delivery is
// trimmed, so the row never shows more than its cap.
void ContinueActivityDataSource::setChallenges(QList<std::shared_ptr<ChallengeModel>> list) {
    MyWorkbookDataSource::setChallenges(std::move(list));
    // Trimming precedes the signal so that listeners read the capped list.
    trimActivities();
    emit activitiesChanged();
}

int ContinueActivityDataSource::numberOfItemsInSection(CollectionView&, int) {
    return NestedRowCards::count(isLoading(), int(challenges.size()), showMoreCell_);
}

CollectionViewCell* ContinueActivityDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // Loading is checked before any row is matched to an activity, because the rows are
    // placeholders until the load ends.
    if (isLoading()) return NestedRowCards::loadingCard(collectionView, indexPath);
    const int items = int(challenges.size());
    // With five activities, rows 0 to 4 show them and row 5 is the see-more card. The next check
    // gives a negative row or row 6 a blank card, which keeps at() within the list.
    if (indexPath.row == items) return NestedRowCards::seeMoreCard(collectionView, indexPath);
    if (indexPath.row < 0 || indexPath.row > items) return NestedRowCards::blankCard(collectionView, indexPath);
    const std::shared_ptr<ChallengeModel>& challenge = challenges.at(indexPath.row);
    // The list can still hold an activity that has been invalidated. Its data is not read: a blank
    // card fills the place and a reload of the section is requested for later, not run while the
    // view is asking for this cell.
    if (challenge->isInvalidated()) {
        NestedRowCards::reloadSectionLater(collectionView, indexPath.section);
        return NestedRowCards::blankCard(collectionView, indexPath);
    }
    auto* cell = qobject_cast<MyWorkbookCollectionViewCell*>(
        collectionView.dequeueReusableCell(MyWorkbookCollectionViewCell::reuseIdentifier, indexPath));
    if (cell) cell->configureForChallenge(challenge);
    return cell;
}

}  // namespace kuldar
