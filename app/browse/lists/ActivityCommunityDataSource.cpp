/*
 * Ties the community list to the shared activity manager. Its three hooks pass the same listKey(),
 * so the load, the stored pages and the test for a further page concern one list.
 */
#include "app/browse/lists/ActivityCommunityDataSource.h"

#include "app/content/ActivityManager.h"

namespace kuldar {

bool ActivityCommunityDataSource::hasMoreActivities() const { return ActivityManager::sharedInstance().hasMoreCommunityActivities(listKey()); }

QFuture<void> ActivityCommunityDataSource::loadActivitiesWithFilter(FilterModel* filter, bool forceLoad) {
    return ActivityManager::sharedInstance().loadCommunityActivitiesWithFilter(filter, forceLoad, listKey());
}

QList<ActivityModelPtr> ActivityCommunityDataSource::loadedActivities() const { return ActivityManager::sharedInstance().communityActivities(listKey()); }

}  // namespace kuldar
