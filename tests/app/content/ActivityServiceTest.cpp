// One activity against the fake content service: starting it signed in and signed out, the
// favourite's optimistic toggle, the assignment to classes.
#include "app/content/challenges/ChallengeModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ActivityDetailsLoading.h"
#include "app/content/ActivityModel.h"
#include "app/platform/Futures.h"
#include "app/platform/json/JsonMapper.h"
#include "tests/app/analytics/AnalyticsTestDoubles.h"
#include "tests/app/content/ServiceContentFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QUuid>

namespace kuldar::test {
namespace {

// The activity manager's part, played: records what it was asked and gives the challenge back.
class PlayedDetails : public ActivityDetailsLoading {
public:
    QFuture<std::shared_ptr<ChallengeModel>> loadActivityDetailsForChallenge(const std::shared_ptr<ChallengeModel>& challenge,
                                                                             bool forceLoad) override {
        // The same pointer goes back in an already finished future, so a test can check by
        // identity that the challenge asked for is the one that was stored. The list holds shared
        // pointers, which keeps each challenge alive until the fixture goes.
        asked.append({challenge, forceLoad});
        return Futures::ready(challenge);
    }
    QList<std::pair<std::shared_ptr<ChallengeModel>, bool>> asked;
};

// Each test starts signed out and calls signIn itself when it needs the service. The shared
// objects installed here are process-wide, so whatever SetUp puts in place TearDown has to take
// out again, or a later test would reach into a destroyed fixture.
class ActivityServiceTest : public ServiceContentFixture {
protected:
    // The base runs first because the lines after it already use its manager.
    void SetUp() override {
        ServiceContentFixture::SetUp();
        ContentManager::installShared(manager.get());
        ActivityDetailsLoading::install(&details);
        // Only the one event and the one property key these tests read are configured. events()
        // looks the property up under "activity_id", so a change to that text has to be made in
        // both places.
        Analytics::setShared(std::make_shared<const Analytics>(Analytics::fromDictionary(
            {{"eventName", QVariantMap{{"activityStarted", "Activity Started"}}}, {"propertyKey", QVariantMap{{"activityId", "activity_id"}}}})));
        AnalyticsManager::sharedInstance().setCrashReporter(&reporter);
        // The identifier and the latest public identifier differ on purpose, so a test shows which
        // of the two the code used. Two steps are given so that one answer per step makes a count
        // of 2, and 4 likes leave room to go up and down.
        activity = ActivityModel::fromJson(QJsonObject{
            {"id", "act-7"},
            {"latest_public_id", "pub-7"},
            {"name", "Maze Runner"},
            {"thumbnail", "https://img.example/t.png"},
            {"is_liked", false},
            {"like_count", 4},
            {"steps", QJsonArray{QJsonObject{{"id", "s1"}, {"order", 1}}, QJsonObject{{"id", "s2"}, {"order", 2}}}}});
    }
    // Undoes SetUp in reverse order, with the base last. The details and the reporter are members
    // of this fixture, so the process-wide pointers to them must be gone before it is destroyed.
    void TearDown() override {
        AnalyticsManager::sharedInstance().setCrashReporter(&CrashReporter::shared());
        Analytics::setShared(nullptr);
        ActivityDetailsLoading::install(nullptr);
        ContentManager::installShared(nullptr);
        ServiceContentFixture::TearDown();
    }
    qsizetype stored(const char* className) const { return manager->store()->objects(className).count(); }
    // Gives each recorded request as "METHOD path" in the order received, so one comparison checks
    // method, path and number of requests together.
    QStringList sent() const {
        QStringList lines;
        for (const RecordedRequest& request : service.requests()) lines << QString::fromLatin1(request.method) + " " + request.encodedPath;
        return lines;
    }

    // The events reported, as "name: activity id".
    QStringList events() {
        QStringList reported;
        for (const auto& event : client.events) reported << event.name + ": " + event.properties.value("activity_id").toString();
        // Reading empties the list, so a second call gives only what was reported since the first.
        client.events.clear();
        return reported;
    }

    PlayedDetails details;
    RecordingAnalyticsClient client;
    // Declared after the client whose address it takes. Members are built in this order and
    // destroyed in reverse, so the client is there for as long as it is installed.
    InstalledClient installed{&client};
    TemporaryCrashReporter reporter;
    ActivityModelPtr activity;
    const QString getOrAssign = "/api/v1/challenges/myself/get_or_assign/act-7/";
};

// The reply brings one activity and no answers. That makes the zero count of stored answers
// meaningful: had the device added its own, the two steps would have left 2.
TEST_F(ActivityServiceTest, SignedInTheServicesChallengeIsStoredThenItsDetailsLoaded) {
    signIn("t0k3n");
    service.script("GET", getOrAssign,
                   FakeReply::json(QJsonObject{{"id", "c-1"}, {"name", "Maze Runner"}, {"activities", QJsonArray{QJsonObject{{"activity_id", "act-7"}, {"public_activity_id", "pub-7"}}}}}));

    const std::shared_ptr<ChallengeModel> challenge = valueOf(activity->startChallenge());
    ASSERT_TRUE(challenge);
    EXPECT_EQ(challenge->identifier(), "c-1");
    EXPECT_EQ(challenge->activityIdentifier(), "act-7");
    EXPECT_EQ(sent(), QStringList{"GET " + getOrAssign});
    ASSERT_EQ(details.asked.size(), 1);
    // Compares pointers, not contents: the details are asked for on the very object that
    // startChallenge hands back.
    EXPECT_EQ(details.asked.first().first, challenge);
    EXPECT_FALSE(details.asked.first().second) << "not forced";
    const auto kept = std::dynamic_pointer_cast<ChallengeModel>(manager->store()->objectForPrimaryKey("ChallengeModel", "c-1"));
    ASSERT_TRUE(kept);
    EXPECT_EQ(kept->activities().size(), 1);
    EXPECT_EQ(stored("ChallengeAnswerModel"), 0) << "the service's challenge brings its own answers";
    // The event carries the challenge's identifier, c-1, under the activity property, not act-7.
    EXPECT_EQ(events(), QStringList{"activity started: c-1"});
}

TEST_F(ActivityServiceTest, SignedInAFailedOrUnreadableReplyStoresNothing) {
    signIn("t0k3n");
    struct Case {
        const char* name;
        FakeReply reply;
        QString domain;
    };
    // The first case fails as a request. The other two are valid JSON of the wrong shape, so the
    // request succeeds and the mapper refuses. In the last one the id alone would be readable, yet
    // the whole reply is dropped instead of a challenge without activities being stored.
    const std::vector<Case> cases = {
        {"a refusal", FakeReply::serviceError(500, 0, "Broken"), ServerManager::errorDomain},
        {"an array where an object belongs", FakeReply::json(QJsonArray{QJsonObject{{"id", "c-1"}}}), JsonMapper::errorDomain},
        {"activities that are no list", FakeReply::json(QJsonObject{{"id", "c-1"}, {"activities", "act-7"}}), JsonMapper::errorDomain},
    };
    for (const Case& c : cases) {
        service.script("GET", getOrAssign, c.reply);
        const std::optional<Error> error = failureOf(activity->startChallenge());
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        // The cases share one store, so a record left by an earlier case would show up here as
        // well.
        EXPECT_EQ(stored("ChallengeModel"), 0) << c.name;
        EXPECT_EQ(stored("ChallengeActivityModel"), 0) << c.name;
    }
    EXPECT_TRUE(details.asked.isEmpty());
    EXPECT_TRUE(events().isEmpty());
}

TEST_F(ActivityServiceTest, SignedOutAChallengeIsMadeHereWithOneAnswerPerStepAndNothingIsSent) {
    const std::shared_ptr<ChallengeModel> challenge = valueOf(activity->startChallenge());
    ASSERT_TRUE(challenge);
    EXPECT_TRUE(service.requests().isEmpty());
    // Must hold before the lines below dereference the optional.
    ASSERT_TRUE(challenge->identifier());
    EXPECT_EQ(challenge->identifier(), challenge->localId());
    // fromString gives a null UUID for text it cannot parse, so this checks that the identifier is
    // a well-formed UUID.
    EXPECT_FALSE(QUuid::fromString(*challenge->identifier()).isNull());
    EXPECT_EQ(challenge->databaseStatus(), 1);
    EXPECT_TRUE(challenge->selfAssignedChallenge());
    // Made here, the challenge names the activity by its public identifier, while its link below
    // keeps both act-7 and pub-7. The service's challenge in the signed-in test gives act-7
    // instead.
    EXPECT_EQ(challenge->activityIdentifier(), "pub-7");
    EXPECT_EQ(challenge->name(), "Maze Runner");
    EXPECT_EQ(challenge->media(), "https://img.example/t.png");
    ASSERT_EQ(challenge->activities().size(), 1);
    const auto link = challenge->activities().first();
    EXPECT_EQ(link->activityId(), "act-7");
    EXPECT_EQ(link->publicActivityId(), "pub-7");
    EXPECT_TRUE(link->isLocal());

    EXPECT_EQ(stored("ChallengeModel"), 1);
    // Looked up by the new challenge's identifier, so the 2 answers, one for each step s1 and s2,
    // are also shown to be tied to it.
    EXPECT_EQ(manager->store()->objects("ChallengeAnswerModel", "challengeIdentifier == %@", {*challenge->identifier()}).count(), 2);
    ASSERT_EQ(details.asked.size(), 1);
    EXPECT_FALSE(details.asked.first().second);
    EXPECT_EQ(events(), QStringList{("activity started: " + *challenge->identifier()).toLower()}) << "the analytics manager lower-cases texts";
}

TEST_F(ActivityServiceTest, WithoutLatestPublicIdTheLinkNamesTheActivityItself) {
    // With no public identifier to use, the link falls back to the activity's own, act-7, so the
    // field is never left empty.
    activity->setLatestPublicId(std::nullopt);
    const auto link = ChallengeActivityModel::makeObjectWithActivity(*activity);
    EXPECT_EQ(link->publicActivityId(), "act-7");
}

TEST_F(ActivityServiceTest, TheFavouriteMovesAtOnceAndBackWhenTheServiceRefuses) {
    signIn("t0k3n");
    const QString path = "/api/v1/favorite/activities/act-7/";
    struct Case {
        bool was;
        bool succeeds;
        bool after;
        qint64 count;
    };
    // Each case starts from 4 likes. A success moves the count by one, to 5 when liked and 3 when
    // unliked; a refusal brings both flag and count back, so {true, false} ends liked with 4.
    for (const Case& c : std::vector<Case>{{false, true, true, 5}, {true, true, false, 3}, {true, false, true, 4}, {false, false, false, 4}}) {
        activity->setFavorited(c.was);
        activity->setFavoriteCount(4);
        service.clearRequests();
        const QByteArray method = c.was ? "DELETE" : "POST";
        // The successful reply is an empty object, so the new flag and count can only come from
        // the activity itself, not from the service.
        service.script(method, path, c.succeeds ? FakeReply::json(QJsonObject{}) : FakeReply::serviceError(500, 0, "Broken"));
        // The future is kept without waiting, so the next check sees the flag as the call itself
        // left it. Only failureOf waits for the reply, after which the final state can be checked.
        QFuture<QJsonValue> sentFavourite = activity->favoriteActivity();
        EXPECT_EQ(activity->favorited(), !c.was) << "at once";
        EXPECT_EQ(failureOf(sentFavourite).has_value(), !c.succeeds);
        EXPECT_EQ(activity->favorited(), c.after) << c.was << c.succeeds;
        EXPECT_EQ(activity->favoriteCount(), c.count) << c.was << c.succeeds;
        EXPECT_EQ(sent(), QStringList{QString::fromLatin1(method) + " " + path});
    }
}

TEST_F(ActivityServiceTest, AssigningPostsTheClasses) {
    signIn("t0k3n");
    service.script("POST", "/api/v1/classes/assign_activity/act-7/", FakeReply::json(QJsonObject{{"ok", true}}));
    const QJsonValue reply = valueOf(activity->assignActivity({"k1", "k2"}));
    EXPECT_EQ(reply.toObject().value("ok"), true);
    ASSERT_EQ(service.requests().size(), 1);
    // Both sides are compared as parsed objects, so spacing in the body does not matter but the
    // order of the classes does. The extra parentheses keep the macro from splitting its arguments
    // at the commas inside the braces.
    EXPECT_EQ(QJsonDocument::fromJson(service.requests().first().body).object(), (QJsonObject{{"classes", QJsonArray{"k1", "k2"}}}));
}

}  // namespace
}  // namespace kuldar::test
