/*
 * Keeps the workbook's list in step with the object store. The content service's answers are not
 * read here: a refresh loads the first page into the store, then performSortedFetchWithFilterModel
 * queries the store and subscribes to that query. Later commits arrive in storeChanged, which
 * replaces the list and either updates single cards or asks for a full reload. The choice travels
 * in shouldReload_, which is set before reloadFeedWithError and cleared by it.
 */
#include "app/browse/workbook/MyWorkbookDataSource.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/workbook/MyWorkbookCollectionViewCell.h"
#include "app/content/ActivityManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/store/CollectionChange.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreResults.h"

#include <QPointer>

namespace kuldar {

namespace {

// Keeps the order of the results. The change indexes used in applyChange count positions in the
// results, so they fit this list only as long as no object is dropped by the cast.
QList<std::shared_ptr<ChallengeModel>> challengesOf(const StoreResults& results) {
    QList<std::shared_ptr<ChallengeModel>> found;
    for (qsizetype index = 0; index < results.count(); ++index)
        if (auto challenge = std::dynamic_pointer_cast<ChallengeModel>(results.at(index))) found.append(challenge);
    return found;
}

QList<int> rows(const QList<qsizetype>& indexes) {
    QList<int> found;
    for (qsizetype index : indexes) found.append(int(index));
    return found;
}

}  // namespace

MyWorkbookDataSource::MyWorkbookDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent)
    : ActivityContentCollectionDataSource(collectionView, filter, parent) {
    showNoInternet = false;
    showLoadingMoreCells = false;
    if (!filter.sortByArray.isEmpty()) selectedSortName = filter.sortByArray.first().displayName().value_or(QString());
    if (collectionView) collectionView->registerClass<MyWorkbookCollectionViewCell>(MyWorkbookCollectionViewCell::reuseIdentifier);
}

// Ends the live query before the members go, so no delivery reaches a half-destroyed source.
MyWorkbookDataSource::~MyWorkbookDataSource() { updateToken_.invalidate(); }

// "2" (in review) and "3" (complete) list their own finished challenges first; the ranks were
// raised past the others for them.
QList<SortDescriptor> MyWorkbookDataSource::sortFor(const FilterModel* filter) {
    // An empty key, from no filter or no sort entry, sorts statusOrder ascending. With key "2" or
    // "3" it sorts descending, so the highest rank comes first; within one rank the newest change
    // leads in both cases.
    QString key;
    if (filter && !filter->sortByArray.isEmpty()) key = filter->sortByArray.first().keyToSort().value_or(QString());
    const bool descending = key == QLatin1String("2") || key == QLatin1String("3");
    return {{QStringLiteral("statusOrder"), !descending}, {QStringLiteral("modifiedDate"), false}};
}

// Fills the list at once but does not touch the grid; the subscription's first delivery reloads
// it. Without a store the old list and subscription stay.
void MyWorkbookDataSource::performSortedFetchWithFilterModel(const FilterModel* filter) {
    ObjectStore* store = ObjectStore::defaultStore();
    if (!store) return;
    const StoreResults results = store->objects(ChallengeModel::storedClass()->schema.className).sorted(sortFor(filter));
    setChallenges(challengesOf(results));
    QPointer<MyWorkbookDataSource> self(this);
    // Replacing the token ends the earlier subscription.
    updateToken_ = results.observe([self](const StoreResults& now, const std::optional<CollectionChange>& change) {
        if (self) self->storeChanged(now, change);
    });
}

void MyWorkbookDataSource::storeChanged(const StoreResults& now, const std::optional<CollectionChange>& change) {
    CollectionView* grid = collectionView();
    // The first delivery also carries what was committed between the fetch and it.
    setChallenges(challengesOf(now));
    // No change set means the first delivery: there is nothing to compare with, so the whole grid
    // is reloaded and the loading state is left alone.
    if (!change) {
        if (grid) grid->reloadData();
        return;
    }
    // Single-card updates need a grid that already shows the content section and nothing else in
    // flux. An emptied list, or a loading, empty or load-more display, alters more than the cards,
    // so those cases reload in full.
    const bool fullReload = challenges.isEmpty() || showLoadingSection || showEmptySection || contentSection_ == 0 || showLoadingMoreCells;
    const bool shown = grid && grid->isVisible();
    // The list was replaced above, so the grid finds the new counts when it applies the steps.
    if (!fullReload && shown) applyChange(*change);
    // A hidden grid skipped the card updates and has to catch up with a full reload.
    shouldReload_ = fullReload || !shown;
    reloadFeedWithError(std::nullopt);
}

// One step for the removed and added cards, then the changed ones again.
void MyWorkbookDataSource::applyChange(const CollectionChange& change) {
    CollectionView* grid = collectionView();
    grid->performBatchUpdates(contentSection_, rows(change.deletions), rows(change.insertions), {});
    QList<IndexPath> changed;
    for (qsizetype index : change.modifications) changed.append(IndexPath(contentSection_, int(index)));
    // Reloaded after the batch, so the modification indexes are taken as positions in the new
    // list.
    if (!changed.isEmpty()) grid->reloadItemsAtIndexPaths(changed);
}

QVariant MyWorkbookDataSource::itemAtIndexPath(const IndexPath& indexPath) const {
    const std::shared_ptr<ChallengeModel> challenge = challengeAtIndexPath(indexPath);
    return challenge ? QVariant::fromValue(challenge) : QVariant();
}

std::shared_ptr<ChallengeModel> MyWorkbookDataSource::challengeAtIndexPath(const IndexPath& indexPath) const {
    // While a refresh runs no challenge is given out, so a tap on a card does nothing until it
    // ends.
    if (loadingPromise_ && !loadingPromise_->isFinished()) return nullptr;
    if (indexPath.row < 0 || indexPath.row >= challenges.size()) return nullptr;
    return challenges.at(indexPath.row);
}

// The base class prepares the loading state first. The future kept here is the one
// challengeAtIndexPath checks, and both endings reload the grid, so the loading display ends on
// failure too.
std::optional<QFuture<void>> MyWorkbookDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    ContentCollectionDataSource::refreshData(filter, showLoading);
    loadingPromise_ = Futures::handleToEnd(
        ActivityManager::sharedInstance().loadUserChallengesWithFilter(&filter, true), this,
        [this, filter] {
            // Uses the callback's own copy of the filter, since the caller's may be gone when the
            // load ends.
            performSortedFetchWithFilterModel(&filter);
            shouldReload_ = true;
            reloadFeedWithError(std::nullopt);
        },
        [this](const Error& error) {
            shouldReload_ = true;
            // The stored cards stay; an error is shown only where there are none.
            reloadFeedWithError(challenges.isEmpty() ? std::optional<Error>(error) : std::nullopt);
        });
    return loadingPromise_;
}

void MyWorkbookDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    selectedSortName = getSortNameFromFilter(&filter).value_or(QString());
    filterCount = getfilterCountFromFilter(&filter);
    Futures::handleToEnd(
        ActivityManager::sharedInstance().loadUserChallengesWithFilter(&filter, false), this,
        [this] {
            // A page that changed nothing in the store must still end its load-more cells.
            if (showLoadingMoreCells) reloadFeedWithError(std::nullopt);
        },
        [this](const Error& error) { stopLoadingWithError(error, false); });
}

void MyWorkbookDataSource::reloadFeedWithError(const std::optional<Error>& error) {
    stopLoadingWithError(error, shouldReload_);
    // The flag holds for one call; a later call without a new request ends the loading state
    // without a reload.
    shouldReload_ = false;
}

int MyWorkbookDataSource::numberOfItemsInSection(CollectionView& collectionView, int section) {
    // Signed out, the sign-in prompt alone.
    if (showEmptySection && logInRequired) return section == ContentCollectionDataSource::contentSection ? 1 : 0;
    return ActivityContentCollectionDataSource::numberOfItemsInSection(collectionView, section);
}

// The base class answers first with its own cells; null from it means a challenge card is wanted.
CollectionViewCell* MyWorkbookDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    if (CollectionViewCell* cell = ContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* cell = qobject_cast<MyWorkbookCollectionViewCell*>(collectionView.dequeueReusableCell(MyWorkbookCollectionViewCell::reuseIdentifier, indexPath));
    // A row outside the list leaves the dequeued cell as it is rather than reading past the end.
    if (cell && indexPath.row >= 0 && indexPath.row < challenges.size()) cell->configureForChallenge(challenges.at(indexPath.row));
    return cell;
}

}  // namespace kuldar
