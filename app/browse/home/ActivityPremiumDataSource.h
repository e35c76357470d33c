#pragma once

#include "app/browse/home/NestedDataSource.h"
#include "app/browse/home/NestedModel.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/foundation/config/CloudConfigParts.h"

#include <functional>

namespace kuldar {

// The activities of one curriculum category, one section per sub-category: the loaded activities
// whose tags name the sub-category (ignoring case and accents), on one horizontal row under a
// title header. Every category keeps its pages in the activity manager under a key of its own, so
// categories never show or extend each other's activities. Until the first load ends each section
// shows a spinner. After every load, reloadingCompletion hears its outcome, then
// finishedReloading. Main thread only.
class ActivityPremiumDataSource : public ActivityContentCollectionDataSource, public NestedDataSource {
    Q_OBJECT
public:
    static inline const QString rowIdentifier = QStringLiteral("ActivityPremium");
    static inline const QString headerIdentifier = QStringLiteral("ActivityPremiumHeader");
    using ReloadingCompletion = std::function<void(const std::optional<Error>&)>;

    // Without a list: the category page that shows the category binds it to its own.
    ActivityPremiumDataSource(CollectionView* collectionView, const FilterModel& filter, const CorvaneCategoryModel& category,
                              QObject* parent = nullptr);

    const CorvaneCategoryModel& category() const { return category_; }
    const ReloadingCompletion& reloadingCompletion() const { return reloadingCompletion_; }
    void setReloadingCompletion(ReloadingCompletion completion) { reloadingCompletion_ = std::move(completion); }
    // The key of this category's pages in the activity manager.
    QString listKey() const;
    NestedModel nestedModel();

    // The section's sub-category's activities, in the loaded order.
    QList<ActivityModelPtr> activitiesForSection(int section) const;
    // Whether one of the activity's tag names contains `title`, ignoring case and accents.
    static bool hasTagNamed(const ActivityModel& activity, const QString& title);

    bool hasMoreActivities() const override;
    void reloadFeedWithError(const std::optional<Error>& error) override;

    int numberOfSectionsInCollectionView(CollectionView& collectionView) override;
    int numberOfItemsInSection(CollectionView& collectionView, int section) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;
    ReusableCell* viewForSupplementaryElementOfKind(CollectionView& collectionView, const QString& kind,
                                                    const IndexPath& indexPath) override;

protected:
    QFuture<void> loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) override;
    QList<ActivityModelPtr> loadedActivities() const override;

private:
    CorvaneCategoryModel category_;
    ReloadingCompletion reloadingCompletion_;
};

}  // namespace kuldar
