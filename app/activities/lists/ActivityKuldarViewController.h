#pragma once

#include "app/browse/lists/ActivityContentCollectionViewController.h"

namespace kuldar {

// The maker's activities: the featured public activities of the content service, page by page,
// on activity cards under the filter bar. Main thread only.
class ActivityKuldarViewController : public ActivityContentCollectionViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("KuldarActivities");

    using ActivityContentCollectionViewController::ActivityContentCollectionViewController;

    ContentCollectionDataSource* setupDataSources() override;
    // Made once; the user's later choices change the selection, not the options.
    void setupFilter() override;
    bool shouldLoadMoreItems() override;
    std::optional<QString> analyticsScreenTitle() const override;
    void trackAnalyticsFor(const ActivityModelPtr& activity) override;
};

}  // namespace kuldar
