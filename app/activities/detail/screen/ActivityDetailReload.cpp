// The details screen following the service and the store: the reload, pull to refresh, the
// sign-in change and the watches of the activity's started activities.
#include "app/activities/detail/screen/ActivityDetailViewController.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ActivityManager.h"
#include "app/content/ActivityModel.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/CollectionChange.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreResults.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/cells/CollectionView.h"
#include "app/ui/kit/cells/RefreshControl.h"
#include "app/ui/kit/views/SolidButton.h"

#include <chrono>

namespace kuldar {

std::optional<QString> ActivityDetailViewController::activityKey() {
    if (const std::shared_ptr<ChallengeModel> started = challenge()) return started->activityIdentifier();
    return activity_ ? activity_->latestPublicId() : std::nullopt;
}

void ActivityDetailViewController::watchChallenges() {
    ObjectStore* store = ObjectStore::defaultStore();
    const std::optional<QString> key = activityKey();
    if (!store || !key) return;
    const QString className = ChallengeModel::storedClass()->schema.className;
    QPointer<ActivityDetailViewController> self(this);
    challengeNotificationToken_ = store->objects(className, QStringLiteral("activityIdentifier == %@"), {*key})
                                      .observe([self](const StoreResults&, const std::optional<CollectionChange>& change) {
                                          if (self && change) self->challengesChanged(*change);
                                      });
    challengeProgramToken_ = store->objects(className, QStringLiteral("activityIdentifier == %@ && programIdentifier != nil"), {*key})
                                 .observe([self](const StoreResults& now, const std::optional<CollectionChange>& change) {
                                     if (self && change) self->challengeProgramChanged(now.isEmpty());
                                 });
}

void ActivityDetailViewController::challengesChanged(const CollectionChange& change) {
    if (change.insertions.isEmpty() && change.deletions.isEmpty()) {
        // An answer given on the steps screen (or a sync) changes the started activity in place:
        // its progress card is read again, whatever the progress now is.
        if (!change.modifications.isEmpty()) showChallengeProgress();
        return;
    }
    if (refreshControl_ && refreshControl_->isRefreshing()) return;
    QPointer<ActivityDetailViewController> self(this);
    reloadActivityShowSpinner(false).then(this, [self] {
        if (self) self->isReloadingActivityAfterLogin_ = false;
    });
}

void ActivityDetailViewController::showChallengeProgress() {
    if (challenge() && activityDetailsDataSource_ && activityDetailsDataSource_->challenge())
        collectionView()->reloadItemsAtIndexPaths({ActivityDetailsDataSource::progressItem});
}

void ActivityDetailViewController::challengeProgramChanged(bool empty) {
    const std::shared_ptr<ChallengeModel> started = challenge();
    if (empty || !started || !activityDetailsDataSource_) return;
    activityDetailsDataSource_->updateChallenge(started);
    updateFooterView();
}

// Settles either way (a failure shows nothing); the returned future never fails.
QFuture<void> ActivityDetailViewController::reloadActivityShowSpinner(bool pulled) {
    if (!activity_) {
        endRefreshing(pulled);
        return Futures::ready();
    }
    if (!pulled && hasNothingPresented()) startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    QPointer<ActivityDetailViewController> self(this);
    return Futures::handleToEnd(
               ActivityManager::sharedInstance().activityDetailsForActivity(activity_, pulled), this,
               [self, pulled](const ActivityManager::ActivityDetails& details) {
                   if (!self) return;
                   if (self->hasNothingPresented()) stopActivity(*self);
                   self->applyChallenge(details.challenge);
                   self->endRefreshing(pulled);
               },
               [self, pulled](const Error&) {
                   if (!self) return;
                   if (self->hasNothingPresented() && !self->isReloadingActivityAfterLogin_) stopActivity(*self);
                   self->endRefreshing(pulled);
               })
        .then(this, [self] {
            // The sign-in change's HUD ends with the reload it waited for, whichever way it went.
            if (self && self->isReloadingActivityAfterLogin_) self->hideLoginHud();
        });
}

void ActivityDetailViewController::endRefreshing(bool pulled) {
    if (!pulled) return;
    if (refreshControl_) refreshControl_->endRefreshing();
    setFooterButtonsEnabled(true);
}

void ActivityDetailViewController::refreshData() {
    setFooterButtonsEnabled(false);
    reloadActivityShowSpinner(true);
}

// The reload comes from the started-activity watch when the sync after sign-in adds or removes
// one of this activity; when none comes, the time-out ends the HUD.
void ActivityDetailViewController::loginChanged() {
    if (!hasNothingPresented()) return;
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    isReloadingActivityAfterLogin_ = true;
    updateFooterButtonConstraints();
    if (loginTimeout_) MainQueue::shared().cancel(loginTimeout_);
    QPointer<ActivityDetailViewController> self(this);
    loginTimeout_ = MainQueue::shared().postAfter(std::chrono::milliseconds(loginReloadTimeoutMs), [self] {
        if (!self) return;
        self->loginTimeout_ = {};
        if (self->isReloadingActivityAfterLogin_) self->hideLoginHud();
    });
}

void ActivityDetailViewController::hideLoginHud() {
    isReloadingActivityAfterLogin_ = false;
    if (loginTimeout_) MainQueue::shared().cancel(loginTimeout_);
    loginTimeout_ = {};
    if (hasNothingPresented()) stopActivity(*this);
}

}  // namespace kuldar
