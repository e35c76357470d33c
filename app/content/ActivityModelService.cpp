// What one activity asks of the content service and the store: the user's challenge, the
// favourite and the assignment to classes.
#include "app/content/ActivityModel.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ActivityDetailsLoading.h"
#include "app/content/service/ContentAccountLayer.h"
#include "app/content/ContentManager.h"
#include "app/content/service/ServerManager.h"
#include "app/content/service/ServicePaths.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/Futures.h"

#include <QDateTime>

namespace kuldar {

namespace {

// The prefix must bring its own closing slash: "favorite/activities/" gives that path, then the
// identifier as one segment, then a slash.
QString route(const QString& prefix, const std::optional<QString>& identifier) { return prefix + ServicePaths::segment(identifier) + QLatin1Char('/'); }

ContentAccountLayer& accounts() { return ContentManager::sharedInstance().accounts(); }

// Mark and count move together, so a call with the opposite value takes an earlier one back: from
// unmarked with 4, true gives marked with 5 and false then gives 4 again. The current mark is not
// looked at, so the same value twice would count twice.
void moveFavourite(ActivityModel& activity, bool favourite) {
    activity.setFavorited(favourite);
    activity.setFavoriteCount(activity.favoriteCount() + (favourite ? 1 : -1));
}

}  // namespace

std::shared_ptr<ChallengeActivityModel> ChallengeActivityModel::makeObjectWithActivity(const ActivityModel& activity) {
    auto link = std::make_shared<ChallengeActivityModel>();
    link->setActivityId(activity.identifier());
    // An activity without a public identifier is linked by its own one, so the link has a public
    // identifier whenever the activity has either.
    link->setPublicActivityId(activity.latestPublicId() ? activity.latestPublicId() : activity.identifier());
    link->setIsLocal(true);
    return link;
}

// The link must be complete when it comes in, since the challenge copies its public identifier as
// its own activity identifier. Nothing is saved here; that is left to didStartChallenge.
std::shared_ptr<ChallengeModel> ChallengeModel::makeObjectFromChallengeActivity(const std::shared_ptr<ChallengeActivityModel>& link,
                                                                                const ActivityModel& activity) {
    auto challenge = std::make_shared<ChallengeModel>();
    // One new identifier serves as both the identifier and the local one. startChallenge reads it
    // back to tie the answers to this challenge.
    const QString identifier = ContentManager::newUuid();
    challenge->setIdentifier(identifier);
    challenge->setLocalId(identifier);
    challenge->setActivities({link});
    challenge->setActivityIdentifier(link->publicActivityId());
    challenge->setName(activity.name());
    challenge->setMedia(activity.thumbnailUrl());
    challenge->setDatabaseStatus(1);
    challenge->setModifiedDate(QDateTime::currentDateTimeUtc());
    challenge->setSelfAssignedChallenge(true);
    return challenge;
}

QFuture<std::shared_ptr<ChallengeModel>> ActivityModel::startChallenge() {
    ContentAccountLayer& layer = accounts();
    if (layer.isLoggedIn()) {
        // The continuation holds the activity, which may otherwise be released before the reply
        // arrives.
        std::shared_ptr<ActivityModel> self = shared_from_this();
        return layer.serviceClient()
            .getPath(route(QStringLiteral("challenges/myself/get_or_assign/"), identifier()))
            .then([self](const QJsonValue& reply) {
                // A reply that does not map throws here, before didStartChallenge saves anything,
                // and the returned future fails with that error.
                const std::shared_ptr<ChallengeModel> challenge = ChallengeModel::fromJson(reply);
                const QList<std::shared_ptr<ChallengeActivityModel>> links = challenge->activities();
                // The first link names the activity the challenge belongs to. This has to be set
                // before the save in didStartChallenge; a reply without links keeps what the
                // mapping gave.
                if (!links.isEmpty()) challenge->setActivityIdentifier(links.first()->activityId());
                return self->didStartChallenge(challenge);
            })
            .unwrap();
    }
    // Kept here until the user signs in and the challenge sync sends it.
    const std::shared_ptr<ChallengeModel> challenge = ChallengeModel::makeObjectFromChallengeActivity(ChallengeActivityModel::makeObjectWithActivity(*this), *this);
    // The answers need the challenge's identifier, so they follow its making, and they come before
    // the save and the loading of details. An activity without steps gives an empty list here.
    ChallengeAnswerModel::makeAnswerForSteps(steps(), challenge->identifier().value_or(QString()));
    return didStartChallenge(challenge);
}

QFuture<std::shared_ptr<ChallengeModel>> ActivityModel::didStartChallenge(const std::shared_ptr<ChallengeModel>& challenge) {
    // The save comes first, so the challenge is kept even when its details cannot be loaded
    // afterwards.
    challenge->save();
    QVariantMap properties;
    if (const auto key = Analytics::word(&PropertyKey::activityId)) properties.insert(*key, challenge->identifier().value_or(QString()));
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::activityStarted), properties);
    ActivityDetailsLoading* loading = ActivityDetailsLoading::shared();
    // Without a loader the start still succeeds: the caller gets the saved challenge, only without
    // its details.
    if (!loading) {
        qWarning("The activity's details cannot be loaded: no activity manager");
        return Futures::ready(challenge);
    }
    return loading->loadActivityDetailsForChallenge(challenge, false);
}

QFuture<QJsonValue> ActivityModel::favoriteActivity() {
    std::shared_ptr<ActivityModel> self = shared_from_this();
    // Read before the mark is moved, because it picks the request (delete for a favourite, post
    // otherwise) and is the value to return to on failure.
    const bool wasFavourite = favorited();
    const QString path = route(QStringLiteral("favorite/activities/"), identifier());
    ServerManager& server = accounts().serviceClient();
    moveFavourite(*this, !wasFavourite);
    QFuture<QJsonValue> sent = wasFavourite ? server.deletePath(path) : server.postPath(path);
    // With 10 favourites and no mark, the call shows 11 at once; a failed request moves it back to
    // 10 and unmarked. The error is thrown again so that the caller's future fails too.
    return Futures::recover(sent, [self, wasFavourite](const Error& error) -> QJsonValue {
        moveFavourite(*self, wasFavourite);
        throw error;
    });
}

// The identifiers go out as one list under "classes". Nothing on the activity itself changes.
QFuture<QJsonValue> ActivityModel::assignActivity(const QStringList& classIdentifiers) {
    return accounts().serviceClient().postPath(route(QStringLiteral("classes/assign_activity/"), identifier()),
                                               {{QStringLiteral("classes"), classIdentifiers}});
}

}  // namespace kuldar
