/*
 * Handles choices and taps on an activity list screen. A tap is remembered by position and leads
 * to activityDetailsForActivity(), either at once or, for a started activity kept only on the
 * device, after SyncingChallengeController calls didFinishSyncChallenges(). The details load under
 * a HUD and end in a segue or an error. Subclasses call setupFilterOnce() to get a filter before
 * the catalogues have loaded.
 */
#include "app/browse/lists/ActivityContentCollectionViewController.h"

#include "app/account/AccountManager.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/browse/lists/ActivityContentCollectionDataSource.h"
#include "app/content/ActivityManager.h"
#include "app/content/SyncingChallengeController.h"
#include "app/content/filters/FilterManager.h"
#include "app/foundation/core/Macros.h"
#include "app/platform/FutureEnding.h"
#include "app/ui/alerts/ViewControllerHud.h"

namespace kuldar {

ActivityContentCollectionViewController::ActivityContentCollectionViewController(QWidget* parent)
    : ContentCollectionViewController(parent) {}

ActivityContentCollectionViewController::~ActivityContentCollectionViewController() = default;

ActivityContentCollectionDataSource* ActivityContentCollectionViewController::activityDataSource() const {
    return qobject_cast<ActivityContentCollectionDataSource*>(contentDataSource());
}

void ActivityContentCollectionViewController::sortItemSelected(const SortByModel& option) {
    // The base handles the option first, so the event below reads selectedFilter() after the
    // choice.
    ContentCollectionViewController::sortItemSelected(option);
    if (ContentCollectionDataSource* source = contentDataSource())
        source->activitySortApplied(selectedFilter(), analyticsScreenTitle());
}

void ActivityContentCollectionViewController::filterSelected(const FilterModel& filter) {
    sortWithFilterModel(filter);
    if (ContentCollectionDataSource* source = contentDataSource()) source->activityFilterApplied(&filter, analyticsScreenTitle());
}

void ActivityContentCollectionViewController::didSelectItemAtIndexPath(const IndexPath& indexPath) {
    // Stored before the early returns, because the end of an upload has nothing but this position
    // to find the activity again.
    currentSelectedIndexPath_ = indexPath;
    ContentCollectionDataSource* source = contentDataSource();
    const auto activity = source ? source->itemAtIndexPath(indexPath).value<ActivityModelPtr>() : nullptr;
    if (!activity) return;
    const std::optional<QString> identifier = activity->identifier();
    // An activity without an identifier has no challenge to look up, so its details open directly.
    const auto challenge = identifier ? ChallengeModel::challengeFromActivityId(*identifier) : nullptr;
    // A started activity the service has never seen is uploaded first, so that the details show
    // the learner's work as the service keeps it; they open when the run reports its end.
    if (isLoggedIn() && challenge && challenge->isLocalChallenge()) {
        SyncingChallengeController::shared().startSyncChallenges({challenge}, this, this);
        return;
    }
    activityDetailsForActivity(activity);
}

void ActivityContentCollectionViewController::trackAnalyticsFor(const ActivityModelPtr&) {}

void ActivityContentCollectionViewController::activityDetailsForActivity(const ActivityModelPtr& activity) {
    trackAnalyticsFor(activity);
    // The HUD covers the load; on success it is stopped before the segue, so it does not stay up
    // behind the details.
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading...")));
    Futures::handleToEnd(
        ActivityManager::sharedInstance().activityDetailsForActivity(activity, false), this,
        [this](const ActivityManager::ActivityDetails& details) {
            stopActivity(*this);
            // The segue's payload is of one of two types, so its receiver must handle both a
            // challenge and an activity.
            performSegue(activityDetailsSegue,
                         details.challenge ? QVariant::fromValue(details.challenge) : QVariant::fromValue(details.activity));
        },
        [this](const Error& error) { showError(*this, error); });
}

// The item is read anew from the data source, since the list may have been replaced during the
// upload. If the row no longer holds an activity, nothing opens.
void ActivityContentCollectionViewController::didFinishSyncChallenges() {
    ContentCollectionDataSource* source = contentDataSource();
    if (!source || !currentSelectedIndexPath_) return;
    if (const auto activity = source->itemAtIndexPath(*currentSelectedIndexPath_).value<ActivityModelPtr>())
        activityDetailsForActivity(activity);
}

void ActivityContentCollectionViewController::setupFilterOnce(FilterModel (*factory)()) {
    // An existing filter ends the call, so this can be called repeatedly without losing the user's
    // choice.
    if (filterModel) return;
    filterModel = factory();
    FilterManager& catalogues = FilterManager::sharedInstance();
    if (catalogues.filterOptionsInitializationState() == FilterManager::Loaded) return;
    // The state is tested again because the request can end without the catalogues being loaded;
    // the first options then stay. Passing this as context keeps the continuation from running on
    // a destroyed screen.
    catalogues.initializeFilterOptionsFromServer().then(this, [this, factory] {
        if (FilterManager::sharedInstance().filterOptionsInitializationState() == FilterManager::Loaded) filterModel = factory();
    });
}

bool ActivityContentCollectionViewController::isLoggedIn() const {
    return isLoggedIn_ ? isLoggedIn_() : AccountManager::sharedInstance().isLoggedIn();
}

}  // namespace kuldar
