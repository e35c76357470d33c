/*
 * Connects the list of the maker's activities to the shared activity manager. An override of
 * listKey() moves loading, reading and the further-page test together to another set of pages.
 */
#include "app/browse/lists/ActivityKuldarDataSource.h"

#include "app/content/ActivityManager.h"

namespace kuldar {

bool ActivityKuldarDataSource::hasMoreActivities() const { return ActivityManager::sharedInstance().hasMoreKuldarActivities(listKey()); }

QFuture<void> ActivityKuldarDataSource::loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) {
    return ActivityManager::sharedInstance().loadKuldarActivitiesWithFilter(filter, forceLoad, listKey());
}

QList<ActivityModelPtr> ActivityKuldarDataSource::loadedActivities() const { return ActivityManager::sharedInstance().kuldarActivities(listKey()); }

}  // namespace kuldar
