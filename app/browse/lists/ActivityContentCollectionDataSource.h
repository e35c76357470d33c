#pragma once

#include "app/browse/lists/ContentCollectionDataSource.h"
#include "app/content/ActivityModel.h"

#include <QFuture>
#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The base of the activity lists: the filter bar with the no-internet section, "No Activities
// Found" for a choice that finds nothing, and `activities`, the activities shown on activity cards.
// A list that pages through the activity manager answers the three hooks (its load, what the
// manager holds after it, whether a further page exists); refresh and paging are done here with
// them. Main thread only.
class ActivityContentCollectionDataSource : public ContentCollectionDataSource {
    Q_OBJECT
public:
    static inline const QString noActivitiesTitle = QStringLiteral("No Activities Found");

    // With a filter choice: setupWithFilterModel.
    explicit ActivityContentCollectionDataSource(CollectionView* collectionView = nullptr,
                                                 const std::optional<FilterModel>& filter = std::nullopt, QObject* parent = nullptr);

    void setupWithFilterModel(const FilterModel& filter);

    // Replaced as a whole, never edited in place.
    QList<ActivityModelPtr> activities;

    int numberOfItems() const override { return int(activities.size()); }
    QVariant itemAtIndexPath(const IndexPath& indexPath) const override;
    ActivityModelPtr activityAtIndexPath(const IndexPath& indexPath) const;
    void updateItems(const QVariantList& newItems) override;

    // The first page, forced; reloadFeedWithError with its outcome.
    std::optional<QFuture<void>> refreshData(const FilterModel& filter, bool showLoadingSection) override;
    // The next page under the load-more cells; after the last one the list stays as it is.
    void loadNextPageWithOrder(const FilterModel& filter) override;
    // Every page the manager holds, then the state the outcome asks for.
    void reloadFeedWithError(const std::optional<Error>& error) override;
    CollectionViewCell* cellForItemAtIndexPath(CollectionView& collectionView, const IndexPath& indexPath) override;

    // Whether the manager can give a further page of this list.
    virtual bool hasMoreActivities() const { return false; }

protected:
    // The manager's load of this list: the first page when forced, else the next one.
    virtual QFuture<void> loadActivitiesWithFilter(FilterModel* filter, bool forceLoad);
    // Every page of this list the manager holds.
    virtual QList<ActivityModelPtr> loadedActivities() const { return activities; }
};

}  // namespace kuldar
