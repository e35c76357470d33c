#include "app/activities/lists/ActivityCommunityViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ActivityCommunityDataSource.h"

namespace kuldar {

ContentCollectionDataSource* ActivityCommunityViewController::setupDataSources() {
    ActivityContentCollectionViewController::setupDataSources();
    return new ActivityCommunityDataSource(collectionView(), filterModel);
}

void ActivityCommunityViewController::setupFilter() {
    if (filterModel) return;
    filterModel = FilterModel::initCommunityActivitiesFilter();
    // The list opens on the options' own choice, which the sort menu and the filter screen change.
    if (!selectedFilter && filterModel->selectedFilter) selectedFilter = *filterModel->selectedFilter;
}

bool ActivityCommunityViewController::shouldLoadMoreItems() {
    const ActivityContentCollectionDataSource* source = activityDataSource();
    return source && source->hasMoreActivities();
}

std::optional<QString> ActivityCommunityViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::communityActivities); }

void ActivityCommunityViewController::trackAnalyticsFor(const ActivityModelPtr& activity) {
    const std::optional<QString> activityId = Analytics::word(&PropertyKey::activityId);
    QVariantMap properties;
    if (activityId && activity) properties.insert(*activityId, activity->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityCommunityViewed), properties);
}

}  // namespace kuldar
