/*
 * Fills the program list from the object store, with the content manager loading what the store
 * holds. A refresh starts a load and reads the store again whether the load succeeds or fails. A
 * next page instead rebuilds the list from the tutorial and the manager's loaded pages. These
 * paths replace the shared `programs` list first and end the loading state after it.
 */
#include "app/browse/lists/KuldarProgramDataSource.h"

#include "app/browse/lists/ContentCollectionViewCell.h"
#include "app/content/ContentManager.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/store/ObjectStore.h"
#include "link/platform/MainQueue.h"

#include <QPointer>

namespace kuldar {

KuldarProgramDataSource::KuldarProgramDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent)
    : ProgramContentCollectionDataSource(collectionView, filter, parent) {
    // The virtual reloadFeedWithError reached from here runs this class's version, even for a
    // subclass that overrides it, because construction is still under way.
    reloadDataWithFilter(&filter, std::nullopt);
    // Comes after the reload, as the base set-up has turned the flag on regardless and only now is
    // it known whether samples are stored.
    showNoInternet = programs.isEmpty();
}

QList<SortDescriptor> KuldarProgramDataSource::sortFor(const FilterModel* filter) {
    const std::optional<QString> key =
        filter && !filter->sortByArray.isEmpty() ? filter->sortByArray.first().keyToSort() : std::nullopt;
    // An absent key equals none of these names, so a null filter, an empty sort list and an
    // unknown key all end in the plain rank order.
    if (key == QLatin1String("modified_date_recent")) return {{QStringLiteral("modifiedDate"), false}};
    if (key == QLatin1String("modified_date_oldest")) return {{QStringLiteral("modifiedDate"), true}};
    if (key == QLatin1String("featured")) return {{QStringLiteral("featured"), false}, {QStringLiteral("rank"), true}};
    return {{QStringLiteral("rank"), true}};
}

void KuldarProgramDataSource::reloadDataWithFilter(const FilterModel* filter, const std::optional<Error>& error) {
    // With no default store the list keeps its former programs, and loading is still ended below.
    if (ObjectStore* store = ObjectStore::defaultStore()) {
        // The service's query carries the robot; the stored samples are not selected by it.
        static const QStringList textFields{QStringLiteral("title"), QStringLiteral("contentDescription"), QStringLiteral("ownerName")};
        const Selection selected = selection(filter, textFields, false);
        const QString className = SampleProgramModel::storedClass()->schema.className;
        programs = programsOf(store->objects(className, selected.predicate, selected.arguments).sorted(sortFor(filter)));
    }
    reloadFeedWithError(error);
}

void KuldarProgramDataSource::reloadFeedWithError(const std::optional<Error>& error) { stopLoadingWithError(error, true); }

std::optional<QFuture<void>> KuldarProgramDataSource::refreshData(const FilterModel& filter, bool showLoading) {
    ContentCollectionDataSource::refreshData(filter, showLoading);
    // Taken before the load starts, because the failure handler needs to know what was listed
    // then, not after its own reload.
    const bool wasEmpty = programs.isEmpty();
    return Futures::handleToEnd(
        loadKuldarPrograms(filter, true, shouldApplyDefaultProgram()), this,
        [this, filter] { reloadDataWithFilter(&filter, std::nullopt); },
        [this, filter, wasEmpty](const Error& error) {
            // Samples already listed stay without an error; only an empty list shows it.
            reloadDataWithFilter(&filter, wasEmpty ? std::optional<Error>(error) : std::nullopt);
        });
}

void KuldarProgramDataSource::loadNextPageWithOrder(const FilterModel& filter) {
    ProgramContentCollectionDataSource::loadNextPageWithOrder(filter);
    Futures::handleToEnd(
        loadKuldarPrograms(filter, false, false), this,
        [this] {
            // Built afresh rather than appended to, with the stored tutorial first. The check in
            // the loop skips a pointer that is already listed, so a tutorial that is also among
            // the loaded pages is not added twice.
            QList<ProgramModelPtr> listed;
            const QString className = SampleProgramModel::storedClass()->schema.className;
            if (ObjectStore* store = ObjectStore::defaultStore())
                if (auto tutorial = std::dynamic_pointer_cast<ProgramModel>(
                        store->objects(className, QStringLiteral("identifier == %@"), {ContentManager::tutorialProgramIdentifier}).at(0)))
                    listed.append(tutorial);
            for (const ProgramModelPtr& program : loadedKuldarPrograms())
                if (!listed.contains(program)) listed.append(program);
            programs = listed;
            stopLoadingWithError(std::nullopt, true);
        },
        [this](const Error& error) { stopLoadingMoreWithError(error); });
}

// The pages themselves are dropped from the result; callers read the store or loadedKuldarPrograms
// once the future ends.
QFuture<void> KuldarProgramDataSource::loadKuldarPrograms(const FilterModel& filter, bool forceLoad, bool applyDefaultProgram) {
    return ContentManager::sharedInstance().loadKuldarPrograms(&filter, forceLoad, applyDefaultProgram).then([](const ContentManager::SamplePrograms&) {});
}

QList<ProgramModelPtr> KuldarProgramDataSource::loadedKuldarPrograms() const {
    QList<ProgramModelPtr> loaded;
    // Before anything is loaded the manager's value is absent, which gives an empty list here.
    for (const auto& program : ContentManager::sharedInstance().kuldarPrograms().value_or(QList<std::shared_ptr<SampleProgramModel>>()))
        loaded.append(program);
    return loaded;
}

CollectionViewCell* KuldarProgramDataSource::cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) {
    // A cell from the base class is used as it is; null means the row is left for a program card.
    if (CollectionViewCell* cell = ProgramContentCollectionDataSource::cellForItemAtIndexPath(collectionView, indexPath)) return cell;
    auto* cell = static_cast<ContentCollectionViewCell*>(collectionView.dequeueReusableCell(ContentCollectionViewCell::reuseIdentifier, indexPath));
    const ProgramModelPtr program = programAtIndexPath(indexPath);
    if (program && program->isInvalidated()) {
        QPointer<KuldarProgramDataSource> self(this);
        QPointer<CollectionView> list(&collectionView);
        const int section = indexPath.section;
        // The clean-up is queued because this call is made while the collection view is asking for
        // cells, and `programs` should not shrink under it. Both pointers are guarded since either
        // object may be destroyed before the task runs. Until then the row shows an unconfigured
        // cell.
        MainQueue::shared().post([self, list, section] {
            if (!self || !list) return;
            // Dropped before the reload, or the row would come back empty at every reload.
            self->programs.removeIf([](const ProgramModelPtr& listed) { return listed->isInvalidated(); });
            list->reloadSections({section});
        });
        return cell;
    }
    if (cell && program) cell->configureForSampleProgram(program, program->favoriteCount() == 0);
    return cell;
}

}  // namespace kuldar
