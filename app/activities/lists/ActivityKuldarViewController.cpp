/*
 * Fills the hooks of the shared activity list screen for the featured list: which source feeds it,
 * which filter it starts with, whether more can be loaded and what analytics records.
 */
#include "app/activities/lists/ActivityKuldarViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/browse/lists/ActivityKuldarDataSource.h"

namespace kuldar {

ContentCollectionDataSource* ActivityKuldarViewController::setupDataSources() {
    ActivityContentCollectionViewController::setupDataSources();
    // The source gets the screen's filterModel at construction, next to the collection view it
    // serves.
    return new ActivityKuldarDataSource(collectionView(), filterModel);
}

void ActivityKuldarViewController::setupFilter() { setupFilterOnce(&FilterModel::initKuldarActivitiesFilter); }

bool ActivityKuldarViewController::shouldLoadMoreItems() {
    const ActivityContentCollectionDataSource* source = activityDataSource();
    // Without a source of the activity kind the answer is false, so no further page is asked for.
    return source && source->hasMoreActivities();
}

std::optional<QString> ActivityKuldarViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::kuldarActivities); }

void ActivityKuldarViewController::trackAnalyticsFor(const ActivityModelPtr& activity) {
    const std::optional<QString> activityId = Analytics::word(&PropertyKey::activityId);
    QVariantMap properties;
    // Both the property's key and the activity must be there, or the event goes out with empty
    // properties.
    if (activityId && activity) properties.insert(*activityId, activity->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityKuldarViewed), properties);
}

}  // namespace kuldar
