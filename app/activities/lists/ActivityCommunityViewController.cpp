/*
 * Adapts the shared activity list screen to the community's activities by supplying its data
 * source, filter, paging answer and analytics names. Loading and display are left to the base
 * class and the data source.
 */
#include "app/activities/lists/ActivityCommunityViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ActivityCommunityDataSource.h"

namespace kuldar {

ContentCollectionDataSource* ActivityCommunityViewController::setupDataSources() {
    // Called for the base class's own setup; its return value is dropped in favour of the
    // community source.
    ActivityContentCollectionViewController::setupDataSources();
    return new ActivityCommunityDataSource(collectionView(), filterModel);
}

void ActivityCommunityViewController::setupFilter() { setupFilterOnce(&FilterModel::initCommunityActivitiesFilter); }

bool ActivityCommunityViewController::shouldLoadMoreItems() {
    const ActivityContentCollectionDataSource* source = activityDataSource();
    return source && source->hasMoreActivities();
}

std::optional<QString> ActivityCommunityViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::communityActivities); }

void ActivityCommunityViewController::trackAnalyticsFor(const ActivityModelPtr& activity) {
    const std::optional<QString> activityId = Analytics::word(&PropertyKey::activityId);
    QVariantMap properties;
    // The event is sent even without an activity, only with no id property; an activity lacking an
    // identifier reports an empty one.
    if (activityId && activity) properties.insert(*activityId, activity->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityCommunityViewed), properties);
}

}  // namespace kuldar
