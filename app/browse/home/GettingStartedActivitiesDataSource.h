#pragma once

#include "app/browse/home/NestedDataSource.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"

namespace kuldar {

// The "Getting Started" row: the getting-started activities, always the first page loaded anew,
// on one section of cards with no see-more card. Main thread only.
class GettingStartedActivitiesDataSource : public ActivityContentCollectionDataSource, public NestedDataSource {
    Q_OBJECT
public:
    static inline const QString listKey = QStringLiteral("GettingStartedActivities");

    using ActivityContentCollectionDataSource::ActivityContentCollectionDataSource;

    // Only the sort name and the filter count: this row never loads a second page.
    void loadNextPageWithOrder(const FilterModel& filter) override;
    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    QFuture<void> loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) override;
    QList<ActivityModelPtr> loadedActivities() const override;
};

}  // namespace kuldar
