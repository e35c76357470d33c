#pragma once

#include "app/browse/workbook/MyWorkbookDataSource.h"
#include "app/browse/home/NestedDataSource.h"

namespace kuldar {

// The recent activities row: the user's started activities from the store, at most five; once
// more than five have arrived the row ends with a see-more card for good. The whole row is
// reloaded at every change of the store. Main thread only.
class ContinueActivityDataSource : public MyWorkbookDataSource, public NestedDataSource {
    Q_OBJECT
public:
    explicit ContinueActivityDataSource(CollectionView* collectionView = nullptr, const FilterModel& filter = FilterModel(),
                                        QObject* parent = nullptr);

    bool showMoreCell() const { return showMoreCell_; }
    // At most five, noting that more arrived.
    virtual void trimActivities();

    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

signals:
    // The list of started activities was given anew (every delivery of the store).
    void activitiesChanged();

protected:
    void setChallenges(QList<std::shared_ptr<ChallengeModel>> list) override;

private:
    bool isLoading() const { return showLoadingSection || isSyncingData; }

    bool showMoreCell_ = false;
};

}  // namespace kuldar
