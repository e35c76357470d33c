#pragma once

#include "app/browse/lists/ActivityContentCollectionDataSource.h"

namespace kuldar {

// The maker's featured public activities, page by page from the activity manager, kept there
// under the list's own key so that another screen of the same list never shows or extends these
// pages. Main thread only.
class ActivityKuldarDataSource : public ActivityContentCollectionDataSource {
    Q_OBJECT
public:
    static inline const QString defaultListKey = QStringLiteral("KuldarActivities");

    using ActivityContentCollectionDataSource::ActivityContentCollectionDataSource;

    bool hasMoreActivities() const override;
    // The key of this list's pages in the manager; another screen of the list gives its own.
    virtual QString listKey() const { return defaultListKey; }

protected:
    QFuture<void> loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) override;
    QList<ActivityModelPtr> loadedActivities() const override;
};

}  // namespace kuldar
