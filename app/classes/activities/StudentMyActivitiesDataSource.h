#pragma once

#include "app/browse/workbook/MyWorkbookDataSource.h"
#include "app/browse/home/NestedDataSource.h"

namespace kuldar {

// The My Activities row of a class-code student's Activities page: the workbook's started and
// assigned activities on one section of cards, one loading card while a load runs, and the page
// told at the end of every load and every change of the stored activities. Main thread only.
class StudentMyActivitiesDataSource : public MyWorkbookDataSource, public NestedDataSource {
    Q_OBJECT
public:
    explicit StudentMyActivitiesDataSource(CollectionView* collectionView = nullptr, const FilterModel& filter = FilterModel(),
                                           QObject* parent = nullptr);

    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
};

}  // namespace kuldar
