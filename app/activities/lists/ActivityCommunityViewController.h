#pragma once

#include "app/browse/lists/ActivityContentCollectionViewController.h"

namespace kuldar {

// The community's activities: what users of the content service have published for everyone,
// newest first unless sorted, on activity cards under the filter bar. Main thread only.
class ActivityCommunityViewController : public ActivityContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("CommunityActivities");

    using ActivityContentCollectionViewController::ActivityContentCollectionViewController;

    ContentCollectionDataSource* setupDataSources() override;
    // Made once; the user's later choices change the selection, not the options.
    void setupFilter() override;
    bool shouldLoadMoreItems() override;
    std::optional<QString> analyticsScreenTitle() const override;
    void trackAnalyticsFor(const ActivityModelPtr& activity) override;
};

}  // namespace kuldar
