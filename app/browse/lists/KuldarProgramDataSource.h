#pragma once

#include "app/browse/lists/ProgramContentCollectionDataSource.h"

#include <QFuture>

#include <optional>

namespace kuldar {

// The maker's sample programs: the content service refreshes the store and the list is read back
// from it at construction, at each refresh and after each next page. Main thread only.
class KuldarProgramDataSource : public ProgramContentCollectionDataSource {
    Q_OBJECT
public:
    // The base set-up with the filter, then the stored samples; no internet shown for an empty list.
    KuldarProgramDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent = nullptr);

    // The stored samples under the filter's sort and selection, then reloadFeedWithError.
    void reloadDataWithFilter(const FilterModel* filter, const std::optional<Error>& error);
    void reloadFeedWithError(const std::optional<Error>& error) override;
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    void loadNextPageWithOrder(const FilterModel& filter) override;
    // Whether a refresh puts the tutorial into the store; a home row may say no.
    virtual bool shouldApplyDefaultProgram() const { return true; }
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    static QList<SortDescriptor> sortFor(const FilterModel* filter);

protected:
    // The content manager's load and loaded pages; tests answer them themselves.
    virtual QFuture<void> loadKuldarPrograms(const FilterModel& filter, bool forceLoad, bool applyDefaultProgram);
    virtual QList<ProgramModelPtr> loadedKuldarPrograms() const;
};

}  // namespace kuldar
