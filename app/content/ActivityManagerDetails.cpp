// An activity's details and the user's challenge of it.
#include "app/content/ActivityDetailOperation.h"
#include "app/content/ActivityManager.h"
#include "app/content/ChallengeOperation.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/records/StoreWrites.h"
#include "app/content/service/ErrorHelper.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"

#include <algorithm>

namespace kuldar {

namespace {

using ChallengePtr = std::shared_ptr<ChallengeModel>;

// The identifier is one segment of the route, whatever it holds.
QString route(const QString& prefix, const QString& identifier) {
    // The prefix has to end in a slash, since none is put between the parts: "activities/" and the
    // identifier "a1" give "activities/a1/".
    return prefix + ServicePaths::segment(identifier) + QLatin1Char('/');
}

QString activityRoute(const QString& identifier) { return route(QStringLiteral("activities/"), identifier); }

// The service's "not found": its own code, or the status of a reply without one.
bool isNotFound(const Error& error) { return error.code() == 404 || error.userInfo().value(QStringLiteral("status")).toInt() == 404; }

// Made here, the service has never seen it.
bool isLocal(const ChallengeModel& challenge) { return challenge.identifier() && challenge.identifier() == challenge.localId(); }

// Works on a copy, so the caller's list keeps its order until the result is set back. Steps with
// equal order numbers stay as they came: orders 2, 1, 1 give the two 1s in their former sequence,
// then 2.
StepList sortedSteps(StepList steps) {
    std::stable_sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a->order() < b->order(); });
    return steps;
}

// Steps read before the theme last changed get their styled text again.
ActivityModelPtr withStepsRestyled(const ActivityModelPtr& activity) {
    // The steps are changed in place, and the same activity is handed back so that the call can
    // stand inside a return.
    for (const std::shared_ptr<StepModel>& step : activity->steps()) step->updateStepDescriptions();
    return activity;
}

}  // namespace

// The future settles when the queue has run this operation, after those added before it.
QFuture<ActivityModelPtr> ActivityManager::queueActivityDetails(const QString& activityIdentifier) {
    auto operation = std::make_shared<ActivityDetailOperation>(activityRoute(activityIdentifier), server());
    activityOperationQueue_->addOperation(operation);
    return operation->promise();
}

// Looks for a challenge first and lets that answer choose the branch, so exactly one of the two
// pointers in the result is set by the activity branches and the other stays null. A failed lookup
// skips the continuation and fails the returned future. Each branch returns a future of its own,
// which unwrap() flattens.
QFuture<ActivityManager::ActivityDetails> ActivityManager::activityDetailsForActivity(const ActivityModelPtr& activity, bool forceLoad) {
    return challengeForActivity(activity, forceLoad)
        .then(this,
              [this, activity, forceLoad](const ChallengePtr& challenge) -> QFuture<ActivityDetails> {
                  if (challenge)
                      return loadActivityDetailsForChallenge(challenge, forceLoad).then([](const ChallengePtr& started) {
                          return ActivityDetails{started, nullptr};
                      });
                  // Details already taken are not asked again, forced or not.
                  if (!activity->steps().isEmpty()) return Futures::ready(ActivityDetails{nullptr, withStepsRestyled(activity)});
                  // The fetched record only serves as a source: updateDetails copies from it into
                  // the activity the caller passed in, and that same object is returned. The
                  // lambda holds a shared pointer, which keeps the activity alive while the
                  // request waits in the queue.
                  return queueActivityDetails(activity->identifier().value_or(QString())).then([activity](const ActivityModelPtr& details) {
                      activity->updateDetails(*details);
                      return ActivityDetails{nullptr, activity};
                  });
              })
        .unwrap();
}

// Runs in two stages: get the activity's details and put them on the challenge, then let
// attachDetails bind the answers. Only the first link of the challenge is read, and a challenge
// without links fails before anything is queued.
QFuture<ChallengePtr> ActivityManager::loadActivityDetailsForChallenge(const ChallengePtr& challenge, bool forceLoad) {
    const QList<std::shared_ptr<ChallengeActivityModel>> links = challenge->activities();
    if (links.isEmpty()) return Futures::failed<ChallengePtr>(server().errorWithCode(0));
    // Both identifiers are taken before the request, so the continuation need not go back to the
    // link.
    const QString publicId = links.first()->publicActivityId().value_or(QString());
    const std::optional<QString> activityId = links.first()->activityId();
    // Unless forced, an activity already known under the public identifier replaces the first
    // request. The request in attachDetails is made either way.
    const ActivityModelPtr cached = forceLoad ? nullptr : ChallengeModel::activityFromActivityId(publicId);
    return (cached ? Futures::ready(withStepsRestyled(cached)) : queueActivityDetails(publicId))
        .then(this, [this, challenge, publicId, activityId](const ActivityModelPtr& details) {
            ObjectStore* store = ObjectStore::defaultStore();
            ChallengePtr stored = store && challenge->identifier() ? store->objectForPrimaryKey<ChallengeModel>(*challenge->identifier()) : nullptr;
            // Gone from the store meanwhile (a sign-out): the challenge as it was given.
            if (!stored) stored = challenge;
            stored->setActivity(details);
            // What is written is the link's own activity identifier, not the public one used for
            // the request. A link without one writes an empty optional.
            if (store) StoreWrites::inWrite(*store, [&] { stored->setActivityIdentifier(activityId); });
            // Done for a cached activity as well, so both sources have their steps in order before
            // the answers are bound.
            details->setSteps(sortedSteps(details->steps()));
            return attachDetails(stored, publicId);
        })
        .unwrap();
}

// The public activity, with a request of its own queued behind the first, binds the answers.
QFuture<ChallengePtr> ActivityManager::attachDetails(const ChallengePtr& challenge, const QString& activityIdentifier) {
    // Called from the first stage's continuation, so loads queued in the meantime run before this
    // one. If it fails, the whole load fails, although the first stage has already changed the
    // challenge.
    return queueActivityDetails(activityIdentifier)
        .then(this, [challenge](const ActivityModelPtr& publicActivity) { return challenge->loadChallengeAnswersForPublicActivity(publicActivity); })
        .unwrap();
}

QFuture<ActivityManager::ActivityDetails> ActivityManager::loadActivityDetailsForId(const QString& activityIdentifier) {
    // Both paths of the handler throw, so recover serves here only to translate the error: a 404
    // gets the readable message, and any other error passes on unchanged.
    const QFuture<ActivityModelPtr> details = Futures::recover(queueActivityDetails(activityIdentifier), [](const Error& error) -> ActivityModelPtr {
        if (!isNotFound(error)) throw error;
        throw ErrorHelper::errorWithDomainSender(errorDomain, -1, localized(QStringLiteral("This activity is not public and is only accessible to the author.")));
    });
    // With false, a stored challenge is used without a refresh. When there is no challenge and the
    // loaded activity has steps, these are used and no second details request follows.
    return Futures::then(details, this, [this](const ActivityModelPtr& loaded) { return activityDetailsForActivity(loaded, false); }).unwrap();
}

QFuture<ChallengePtr> ActivityManager::challengeForActivity(const ActivityModelPtr& activity, bool forceLoad) {
    const std::optional<QString> publicId = activity->latestPublicId();
    const bool reachable = accounts_.isOnlineAndAuthorized();
    // Without a latest public identifier the store is not searched here, and the lookup goes on
    // with the activity's own identifier.
    if (const ChallengePtr stored = publicId ? ChallengeModel::challengeFromActivityId(*publicId) : nullptr) {
        // Only the service's challenges can be refreshed, and only when it can be asked.
        if (!forceLoad || isLocal(*stored) || !reachable) return Futures::ready(stored);
        return refreshChallenge(stored);
    }
    const QString identifier = activity->identifier().value_or(QString());
    if (!reachable) return Futures::ready(ChallengeModel::challengeFromActivityId(identifier));
    auto operation = std::make_shared<ChallengeOperation>(route(QStringLiteral("challenges/myself/get/"), identifier), server());
    activityOperationQueue_->addOperation(operation);
    // A 404 means the user has not started the activity, which is a result and not a failure: null
    // lets activityDetailsForActivity go on to the plain activity. Other errors still fail.
    return Futures::recover(operation->promise(), [](const Error& error) -> ChallengePtr {
        if (isNotFound(error)) return nullptr;
        throw error;
    });
}

QFuture<ChallengePtr> ActivityManager::refreshChallenge(const ChallengePtr& stored) {
    return ChallengeModel::challengeFromIdentifier(stored->identifier().value_or(QString())).then(this, [](const ChallengePtr& fresh) {
        ObjectStore* store = ObjectStore::defaultStore();
        if (!store) return fresh;
        ChallengePtr held;
        // The record returned by storeServiceChallenge is handed on in place of the fresh one; it
        // leaves the write block through the captured variable. Without a store the fresh
        // challenge is returned unsaved.
        store->write([&] { held = ChallengeOperation::storeServiceChallenge(*store, fresh); });
        return held;
    });
}

}  // namespace kuldar
