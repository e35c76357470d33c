#pragma once

#include "app/browse/lists/ProgramContentCollectionDataSource.h"
#include "app/platform/store/NotificationToken.h"

#include <QFuture>
#include <QSet>

#include <optional>

namespace kuldar {

// The user's own programs, read from the store with the list's sort and selection and kept in step
// with every change of the store; the content service only refreshes the store. Main thread only.
class UserProgramDataSource : public ProgramContentCollectionDataSource {
    Q_OBJECT
public:
    // The base set-up only: the list stays empty until the first refresh.
    using ProgramContentCollectionDataSource::ProgramContentCollectionDataSource;
    ~UserProgramDataSource() override;

    // A row of programs under a filter choice whose sort list is not empty: no load-more cells,
    // the bar hidden for a signed-out user, and the query at once.
    void initWithFilterModel(const FilterModel& filter);
    // A fixed selection in place of the filter's, without a bar or load-more cells; the query at once.
    void initWithPredicate(const Selection& predicate);

    const std::optional<Selection>& predicate() const { return predicate_; }
    const QList<ProgramModelPtr>& selectedPrograms() const { return selectedPrograms_; }
    void setSelectedPrograms(const QList<ProgramModelPtr>& programs);
    // Selected by its local identity: the live list replaces its records at every change of the store.
    bool isSelectedProgram(const ProgramModelPtr& program) const;
    bool isObservingStore() const { return updateToken_.isValid(); }

    // The live, sorted query of the stored programs; derived sources call it first.
    virtual void performSortedFetchWithFilterModel(const FilterModel* filter);
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    void loadNextPageWithOrder(const FilterModel& filter) override;
    // The stored programs are shown; an error is never shown over them.
    void reloadFeedWithError(const std::optional<Error>& error) override;
    void deleteDataAtSelectedItems(const QList<ProgramModelPtr>& deleted);
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    // The store's order for a filter choice: (property, ascending) pairs.
    static QList<SortDescriptor> sortFor(const FilterModel* filter);

protected:
    // The content manager's load of the user's programs; tests answer it themselves.
    virtual QFuture<bool> loadUserPrograms(const FilterModel& filter, bool forceLoad, bool useNext);

private:
    std::optional<Selection> predicate_;
    QList<ProgramModelPtr> selectedPrograms_;
    QSet<QString> selectedLocalIds_;
    NotificationToken updateToken_;
};

}  // namespace kuldar
