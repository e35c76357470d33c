#pragma once

#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/platform/store/NotificationToken.h"

#include <QFuture>
#include <QList>

#include <memory>
#include <optional>

namespace kuldar {

class ChallengeModel;
struct CollectionChange;
struct SortDescriptor;
class StoreResults;

// The workbook's list: every stored started activity, ordered by its status rank for the chosen
// status and then newest change first, kept in step with the store by one live query (each fetch
// ends the one before). The content service only refreshes the store. Derived lists (the
// class-code learner's) may move the cards to another section and answer the feed and the cells
// themselves. Main thread only.
class MyWorkbookDataSource : public ActivityContentCollectionDataSource {
    Q_OBJECT
public:
    MyWorkbookDataSource(CollectionView* collectionView, const FilterModel& filter, QObject* parent = nullptr);
    ~MyWorkbookDataSource() override;

    // The challenges shown; replaced as a whole.
    QList<std::shared_ptr<ChallengeModel>> challenges;
    int contentSection() const { return contentSection_; }
    void setContentSection(int section) { contentSection_ = section; }
    bool isObservingStore() const { return updateToken_.isValid(); }

    // The live, sorted query under the chosen status (none: "In Progress").
    void performSortedFetchWithFilterModel(const FilterModel* filter);
    // The store's order for a chosen status: (property, ascending) pairs.
    static QList<SortDescriptor> sortFor(const FilterModel* filter);

    int numberOfItems() const override { return int(challenges.size()); }
    QVariant itemAtIndexPath(const IndexPath& indexPath) const override;
    std::shared_ptr<ChallengeModel> challengeAtIndexPath(const IndexPath& indexPath) const;
    // The user's first page, forced; the stored list after it, an error only over an empty list.
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    // A further page; its challenges come through the live query, a failure ends the load-more
    // cells without reloading.
    void loadNextPageWithOrder(const FilterModel& filter) override;
    void reloadFeedWithError(const std::optional<Error>& error) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

protected:
    // Every list the store delivers comes through here.
    virtual void setChallenges(QList<std::shared_ptr<ChallengeModel>> list) { challenges = std::move(list); }

private:
    void storeChanged(const StoreResults& now, const std::optional<CollectionChange>& change);
    void applyChange(const CollectionChange& change);

    int contentSection_ = ContentCollectionDataSource::contentSection;
    NotificationToken updateToken_;
    bool shouldReload_ = false;
    std::optional<QFuture<void>> loadingPromise_;
};

}  // namespace kuldar
