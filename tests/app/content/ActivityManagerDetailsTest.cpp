// An activity's details and the user's challenge of it over the fake content service: a started
// activity, one never started, the stored challenge looked up, refreshed or asked of the service,
// an activity that is not public, and a start that reaches the manager.
#include "app/content/ActivityDetailsLoading.h"
#include "app/content/records/StepDescriptionModel.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QTextCursor>
#include <QTextDocument>

namespace kuldar::test {
namespace {

const QString mazeDetails = "/api/v1/activities/pub-7/";
// The service's answer for what it does not serve.
const FakeReply notFound = FakeReply::jsonText(R"({"detail": "Not found."})", 404);

class ActivityManagerDetailsTest : public ActivityManagerFixture {
protected:
    // The list entry of the maze activity (its public version "pub-7"), without steps.
    static ActivityModelPtr maze() { return ActivityModel::fromJson(QJsonObject{{"id", "act-7"}, {"latest_public_id", "pub-7"}, {"name", "Maze Runner"}}); }

    // The service's challenge c-1 of the maze, stored with answers to steps 1 and 3 (the second empty).
    std::shared_ptr<ChallengeModel> storeStartedMaze() {
        auto link = std::make_shared<ChallengeActivityModel>();
        link->setActivityId("act-7");
        link->setPublicActivityId("pub-7");
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier("c-1");
        challenge->setActivityIdentifier("pub-7");
        challenge->setActivities({link});
        ChallengeAnswerList answers;
        for (const auto& [order, text] : {std::pair{1, QString("Ten metres")}, std::pair{3, QString()}}) {
            auto answer = std::make_shared<ChallengeAnswerModel>();
            answer->setIdentifier(QString("a-%1").arg(order));
            answer->setChallengeIdentifier("c-1");
            answer->setOrder(order);
            answer->setAnswer(text.isEmpty() ? std::nullopt : std::optional<QString>(text));
            answers.append(answer);
        }
        challenge->setAnswers(answers);
        store().write([&] { store().addOrUpdate(challenge); });
        return challenge;
    }
    static QStringList boundAnswers(const ActivityModel& activity) {
        QStringList found;
        for (const auto& step : activity.steps()) {
            const auto bound = step->stepAnswer() ? step->stepAnswer()->challengeAnswer() : nullptr;
            found << QString("%1:%2").arg(step->order()).arg(bound ? bound->answer().value_or("") : "-");
        }
        return found;
    }
};

// The user's started activity: the details (asked twice: the activity and its public version)
// go to the stored challenge in order, its answers bound to the steps, an empty one left unbound,
// and its attached program (none) is asked.
TEST_F(ActivityManagerDetailsTest, AStartedActivityGivesTheChallengeWithDetailsAndAnswers) {
    signIn("t0k3n");
    storeStartedMaze();
    for (bool force : {false, true}) {
        service.clearRequests();
        service.script("GET", "/api/v1/challenges/c-1/", FakeReply::json(QJsonObject{{"id", "c-1"}, {"name", "Maze (fresh)"}, {"activities", QJsonArray{QJsonObject{{"activity_id", "act-7"}, {"public_activity_id", "pub-7"}}}}}));
        const ActivityManager::ActivityDetails details = valueOf(activities->activityDetailsForActivity(maze(), force));
        ASSERT_TRUE(details.challenge);
        EXPECT_FALSE(details.activity);
        EXPECT_EQ(details.challenge, storedChallenge("c-1"));
        ASSERT_TRUE(details.challenge->activity());
        EXPECT_EQ(boundAnswers(*details.challenge->activity()), (QStringList{"1:Ten metres", "2:-", "3:-"}));
        ASSERT_TRUE(details.challenge->publicActivity());
        EXPECT_EQ(details.challenge->publicActivity()->identifier(), "pub-7");
        EXPECT_EQ(details.challenge->activityIdentifier(), "act-7") << "tied to the link's activity";
        // The answers are held; the attached program is asked after the details.
        const QStringList detailsTwice{"GET " + mazeDetails, "GET " + mazeDetails, "GET /api/v1/challenges/c-1/programs/"};
        EXPECT_EQ(sent(), force ? QStringList{"GET /api/v1/challenges/c-1/"} + detailsTwice : detailsTwice);
        if (force) {
            EXPECT_EQ(details.challenge->name(), "Maze (fresh)") << "refreshed from the service";
        }
        // Looked up by the public identifier again for the next round.
        store().write([&] { storedChallenge("c-1")->setActivityIdentifier("pub-7"); });
    }
}

// Never started: without steps the details are asked and taken into the given activity; with
// steps nothing is asked. The service's 404 for the user's challenge means there is none.
TEST_F(ActivityManagerDetailsTest, AnActivityNeverStartedGivesItselfWithItsDetails) {
    signIn("t0k3n");
    const ActivityModelPtr activity = ActivityModel::fromJson(QJsonObject{{"id", "act-7"}, {"name", "Maze Runner"}});
    const ActivityManager::ActivityDetails details = valueOf(activities->activityDetailsForActivity(activity, false));
    EXPECT_FALSE(details.challenge);
    EXPECT_EQ(details.activity, activity);
    EXPECT_EQ(activity->steps().size(), 2);
    EXPECT_EQ(activity->supplies(), "A robot and tape");
    EXPECT_EQ(sent(), (QStringList{"GET /api/v1/challenges/myself/get/act-7/", "GET /api/v1/activities/act-7/"}));

    service.clearRequests();
    accounts.logout();
    EXPECT_EQ(valueOf(activities->activityDetailsForActivity(activity, true)).activity, activity);
    EXPECT_TRUE(service.requests().isEmpty()) << "its steps are there, and signed out there is no challenge to ask";
}

// Steps read under one theme are handed out in the colours of the theme chosen since.
TEST_F(ActivityManagerDetailsTest, StepsReadBeforeAreRestyledWhenHandedOut) {
    int theme = 1;
    StepDescriptionModel::installThemeOptionSource([&] { return theme; });
    const ActivityModelPtr activity = ActivityModel::fromJson(
        QJsonObject{{"id", "act-9"}, {"name", "Lights"}, {"steps", QJsonArray{QJsonObject{{"order", 1}, {"description", "<p>Blink</p>"}}}}});
    const auto colour = [&] {
        const QTextDocument& text = *activity->steps().first()->stepDescriptions().first()->attributedTextDescription();
        QTextCursor at(text.find("Blink"));
        at.setPosition(at.selectionStart() + 1);
        return at.charFormat().foreground().color();
    };
    ASSERT_EQ(colour(), QColor(TrovColor::quevLightGray()));
    theme = 2;
    EXPECT_EQ(valueOf(activities->activityDetailsForActivity(activity, false)).activity, activity);
    EXPECT_EQ(colour(), QColor(TrovColor::quevBlack()));
    StepDescriptionModel::installThemeOptionSource(nullptr);
}

TEST_F(ActivityManagerDetailsTest, TheStoredChallengeOfAnActivity) {
    const QString mine = "/api/v1/challenges/myself/get/act-7/";
    const QJsonObject reply{{"id", "c-9"}, {"name", "Maze"}, {"activities", QJsonArray{QJsonObject{{"activity_id", "pub-7"}}}}};
    struct Case {
        const char* name;
        bool signedIn;
        bool online;
        FakeReply reply;
        QString found;  // the challenge's identifier; none: "", one without identifier: "?"
        bool stored;
        QStringList requests;
        std::optional<int> failure;
    };
    const std::vector<Case> cases = {
        {"the service's, stored", true, true, FakeReply::json(reply), "c-9", true, {"GET " + mine}, {}},
        {"one without identifier, not stored", true, true, FakeReply::json(QJsonObject{{"name", "Maze"}}), "?", false, {"GET " + mine}, {}},
        {"not found", true, true, notFound, "", false, {"GET " + mine}, {}},
        {"the service's code 404", true, true, FakeReply::serviceError(400, 404, "None"), "", false, {"GET " + mine}, {}},
        {"a refusal", true, true, FakeReply::serviceError(500, 0, "Broken"), "", false, {"GET " + mine}, 0},
        {"signed out", false, true, FakeReply::json(reply), "", false, {}, {}},
        {"offline", true, false, FakeReply::json(reply), "", false, {}, {}},
    };
    for (const Case& c : cases) {
        service.clearRequests();
        if (const auto left = storedChallenge("c-9")) store().write([&] { store().deleteObject(left); });
        c.signedIn ? signIn("t0k3n") : (void)accounts.logout();
        reachability.reachable = c.online;
        service.script("GET", mine, c.reply);
        QFuture<std::shared_ptr<ChallengeModel>> asked = activities->challengeForActivity(maze(), false);
        if (c.failure) {
            const std::optional<Error> error = failureOf(asked);
            ASSERT_TRUE(error) << c.name;
            EXPECT_EQ(error->code(), *c.failure) << c.name;
        } else {
            const auto challenge = valueOf(asked);
            EXPECT_EQ(challenge ? challenge->identifier().value_or("?") : QString(), c.found) << c.name;
        }
        EXPECT_EQ(bool(storedChallenge("c-9")), c.stored) << c.name;
        EXPECT_EQ(sent(), c.requests) << c.name;
    }
}

// Offline or signed out the started activity is found under the activity's own identifier, which
// a challenge made here carries once its details were loaded.
TEST_F(ActivityManagerDetailsTest, OfflineTheChallengeIsFoundByTheActivitysIdentifier) {
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->setIdentifier("L-1");
    challenge->setLocalId("L-1");
    challenge->setDatabaseStatus(1);
    challenge->setActivityIdentifier("act-7");
    store().write([&] { store().addOrUpdate(challenge); });
    for (bool force : {false, true}) EXPECT_EQ(valueOf(activities->challengeForActivity(maze(), force)), storedChallenge("L-1")) << force;
    EXPECT_TRUE(service.requests().isEmpty());
}

// A forced refresh asks the service only for a challenge it knows, and only when it can be asked.
TEST_F(ActivityManagerDetailsTest, AForcedRefreshKeepsAChallengeTheServiceCannotGive) {
    auto local = std::make_shared<ChallengeModel>();
    local->setIdentifier("L-1");
    local->setLocalId("L-1");
    local->setDatabaseStatus(1);
    local->setActivityIdentifier("pub-7");
    store().write([&] { store().addOrUpdate(local); });
    signIn("t0k3n");
    EXPECT_EQ(valueOf(activities->challengeForActivity(maze(), true)), storedChallenge("L-1")) << "made here";
    store().write([&] { storedChallenge("L-1")->setLocalId(std::nullopt); });
    reachability.reachable = false;
    EXPECT_EQ(valueOf(activities->challengeForActivity(maze(), true)), storedChallenge("L-1")) << "offline";
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(ActivityManagerDetailsTest, AnActivityByIdentifier) {
    const ActivityManager::ActivityDetails details = valueOf(activities->loadActivityDetailsForId("act-7"));
    ASSERT_TRUE(details.activity);
    EXPECT_EQ(details.activity->name(), "Maze Runner");
    EXPECT_EQ(details.activity->minimumGrade(), "K") << "the first vocabulary's grade in the scale's name";

    struct Case {
        const char* name;
        FakeReply reply;
        QString domain;
        int code;
        QString message;
    };
    const std::vector<Case> cases = {
        {"not public", notFound, ActivityManager::errorDomain, -1,
         "This activity is not public and is only accessible to the author."},
        {"a refusal", FakeReply::serviceError(500, 12, "Broken"), ServerManager::errorDomain, 12, "Broken"},
    };
    for (const Case& c : cases) {
        service.script("GET", "/api/v1/activities/act-8/", c.reply);
        const std::optional<Error> error = failureOf(activities->loadActivityDetailsForId("act-8"));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        EXPECT_EQ(error->message(), c.message) << c.name;
    }
}

// Starting an activity signed out makes the challenge here and reaches the manager for its
// details; offline afterwards it is still found, and a failed details load leaves its answers.
TEST_F(ActivityManagerDetailsTest, AStartedActivityReachesTheManagerAndStaysOffline) {
    EXPECT_EQ(ActivityDetailsLoading::shared(), activities.get());
    const ActivityModelPtr activity = ActivityModel::fromJson(QJsonObject{
        {"id", "pub-7"}, {"name", "Maze Runner"}, {"steps", QJsonArray{QJsonObject{{"order", 1}}, QJsonObject{{"order", 2}}}}});
    const std::shared_ptr<ChallengeModel> started = valueOf(activity->startChallenge());
    ASSERT_TRUE(started);
    ASSERT_TRUE(started->activity());
    EXPECT_EQ(started->activity()->steps().size(), 3) << "the details of pub-7";
    EXPECT_EQ(sent(), (QStringList{"GET " + mazeDetails, "GET " + mazeDetails}));

    reachability.reachable = false;
    const auto found = valueOf(activities->challengeForActivity(activity, false));
    EXPECT_EQ(found, started);
    service.script("GET", mazeDetails, FakeReply::dropConnection());
    EXPECT_TRUE(failureOf(activities->activityDetailsForActivity(activity, false)));
    EXPECT_EQ(ChallengeAnswerModel::answersForChallengeId(started->identifier().value_or("")).size(), 2);
}

}  // namespace
}  // namespace kuldar::test
