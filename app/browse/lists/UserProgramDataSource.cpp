/*
 * Keeps a list of stored programs in step with a live query of the object store. Each fetch turns
 * the filter choice, or a fixed predicate, into a selection and a sort order, fills the list and
 * observes the results; later changes replace the list and end the loading state. Refreshing and
 * paging ask the content manager to load, and what is shown still comes from the store. The user's
 * selection is kept apart by local identity, because the listed records are replaced.
 */
#include "app/browse/lists/UserProgramDataSource.h"

#include "app/account/AccountManager.h"
#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/content/ContentManager.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"

#include <QPointer>

namespace kuldar {

namespace {

// The first entry of the sort list alone decides the order; further entries are ignored. No filter
// and an empty list both give no key.
std::optional<QString> sortKey(const FilterModel* filter) {
    if (!filter || filter->sortByArray.isEmpty()) return std::nullopt;
    return filter->sortByArray.first().keyToSort();
}

}  // namespace

// Ends the observation together with the list it feeds.
UserProgramDataSource::~UserProgramDataSource() { updateToken_.invalidate(); }

// The base set-up comes first, so that the values assigned after it are the ones that stay. The
// fetch comes last and works with the finished state.
void UserProgramDataSource::initWithFilterModel(const FilterModel& filter) {
    setupWithFilterModel(filter);
    filterModel = filter;
    showLoadingMoreCells = false;
    if (!filter.sortByArray.isEmpty()) selectedSortName = filter.sortByArray.first().displayName().value_or(QString());
    if (!AccountManager::sharedInstance().currentUser()) hideSignedOutFilter = true;
    performSortedFetchWithFilterModel(&filter);
}

void UserProgramDataSource::initWithPredicate(const Selection& predicate) {
    needFilter = false;
    showLoadingMoreCells = false;
    // Must be set before the fetch, which reads it in place of a filter selection. The null filter
    // passed next also means newest change first.
    predicate_ = predicate;
    performSortedFetchWithFilterModel(nullptr);
}

// Without a sort chosen (no list choice, or one without a sort) the newest change comes first.
QList<SortDescriptor> UserProgramDataSource::sortFor(const FilterModel* filter) {
    // The flag in each pair means ascending. "featured" sorts by rank downwards and, among equal
    // ranks, by newest change: ranks 5, 5, 2 put the later changed of the two fives first. A key
    // not named here gives an empty list, so no order is asked for.
    const std::optional<QString> key = sortKey(filter);
    if (!key || key == QLatin1String("modified_date_recent")) return {{QStringLiteral("modifiedDate"), false}};
    if (key == QLatin1String("modified_date_oldest")) return {{QStringLiteral("modifiedDate"), true}};
    if (key == QLatin1String("featured")) return {{QStringLiteral("rank"), false}, {QStringLiteral("modifiedDate"), false}};
    return {};
}

void UserProgramDataSource::performSortedFetchWithFilterModel(const FilterModel* filter) {
    ObjectStore* store = ObjectStore::defaultStore();
    // Without a store the earlier list and its observation stay as they are.
    if (!store) return;
    static const QStringList textFields{QStringLiteral("title"), QStringLiteral("contentDescription"), QStringLiteral("ownerName"),
                                        QStringLiteral("creator")};
    // A fixed predicate wins over the filter. The filter's selection is worked out in either case,
    // since the argument of value_or is evaluated first, so it has to cope with a null filter.
    const Selection selected = predicate_.value_or(selection(filter, textFields, true));
    const StoreResults results = store->objects(programModelClassName, selected.predicate, selected.arguments).sorted(sortFor(filter));
    // Filled at once, so callers can read the list directly after the fetch without waiting for a
    // notification.
    programs = programsOf(results);
    QPointer<UserProgramDataSource> self(this);
    // The new token takes the place of the one from the previous fetch. The callback holds a
    // guarded pointer, so a notification that arrives after the data source has gone is dropped.
    updateToken_ = results.observe([self](const StoreResults& now, const std::optional<CollectionChange>&) {
        if (!self) return;
        self->programs = programsOf(now);
        self->reloadFeedWithError(std::nullopt);
    });
}

std::optional<QFuture<void>> UserProgramDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    ContentCollectionDataSource::refreshData(filter, showLoading);
    // The load is forced exactly when no loading section is shown: showLoading true passes false,
    // and the other way round. The filter is captured by value because the caller's reference need
    // not outlive the load. Success and failure both run the query again.
    return Futures::handleToEnd(
        loadUserPrograms(filter, !showLoading, false), this, [this, filter](bool) { performSortedFetchWithFilterModel(&filter); },
        [this, filter](const Error&) {
            // What is stored stays listed: a failed refresh is not the user's concern here.
            performSortedFetchWithFilterModel(&filter);
            stopLoadingWithError(std::nullopt, true);
        });
}

void UserProgramDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    ProgramContentCollectionDataSource::loadNextPageWithOrder(filter);
    showLoadingMoreCells = true;
    // The page's programs come through the live query; a page that changed nothing there must
    // still end the load, or its spinner would stay.
    Futures::handleToEnd(
        loadUserPrograms(filter, false, true), this,
        [this](bool) {
            if (showLoadingMoreCells) reloadFeedWithError(std::nullopt);
        },
        [this](const Error& error) { stopLoadingMoreWithError(error); });
}

QFuture<bool> UserProgramDataSource::loadUserPrograms(const FilterModel& filter, bool forceLoad, bool useNext) {
    return ContentManager::sharedInstance().loadUserPrograms(&filter, forceLoad, useNext);
}

void UserProgramDataSource::reloadFeedWithError(const std::optional<Error>&) { stopLoadingWithError(std::nullopt, true); }

// Changes the list in memory and not the store. The next notification of the live query replaces
// this list with what the store then holds.
void UserProgramDataSource::deleteDataAtSelectedItems(const QList<ProgramModelPtr>& deleted) {
    programs.removeIf([&deleted](const ProgramModelPtr& program) { return deleted.contains(program); });
}

// The identities are read as the programs are handed over, while their records are current.
void UserProgramDataSource::setSelectedPrograms(const QList<ProgramModelPtr>& programs) {
    // Inside this method "programs" is the argument and hides the listed programs of the same
    // name. A null entry, or one without a local identity, stays in the list of selected programs
    // but can't be recognised by isSelectedProgram.
    selectedPrograms_ = programs;
    selectedLocalIds_.clear();
    for (const ProgramModelPtr& program : programs)
        if (program && program->localId()) selectedLocalIds_.insert(*program->localId());
}

bool UserProgramDataSource::isSelectedProgram(const ProgramModelPtr& program) const {
    const std::optional<QString> key = program ? program->localId() : std::nullopt;
    return key && selectedLocalIds_.contains(*key);
}

CollectionViewCell* UserProgramDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // The base class goes first, and any cell it supplies is used as it is. A program cell is
    // dequeued only when it returns none.
    if (CollectionViewCell* cell = ProgramContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* cell = static_cast<ContentCollectionViewCell*>(collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    const ProgramModelPtr program = programAtIndexPath(indexPath);
    // Reused cells carry their earlier look, so the selected state is passed on every
    // configuration, true or false.
    if (cell && program) cell->configureForMyProgram(program, true, isSelectedProgram(program));
    return cell;
}

}  // namespace kuldar
