#pragma once

#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/content/classes/assignment/ActivityAssignmentModel.h"

namespace kuldar {

// A teacher's assignments, one card each in the service's order. Every load asks the service
// again (the list is short and changes from elsewhere); there are no further pages and the
// filter plays no part. After a failure the manager's earlier list stays. Main thread only.
class ActivityAssignmentsDataSource : public ContentCollectionDataSource {
    Q_OBJECT
public:
    explicit ActivityAssignmentsDataSource(CollectionView* collectionView, QObject* parent = nullptr);

    ActivityAssignmentList assignments;

    int numberOfItems() const override { return int(assignments.size()); }
    QVariant itemAtIndexPath(const IndexPath& indexPath) const override;
    // None on the loading or empty row and past the list.
    ActivityAssignmentPtr assignmentAtIndexPath(const IndexPath& indexPath) const;
    void updateItems(const QVariantList& newItems) override;
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    void loadNextPageWithOrder(const FilterModel& filter) override;
    void reloadFeedWithError(const std::optional<Error>& error) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

private:
    QFuture<void> load();
};

}  // namespace kuldar
