// Every route of the content service the application reads, answering garbage of every kind (JSON
// cut short, values of the wrong types, a proxy's HTML page) from the simulated school: each
// load fails in the application's own words, what was stored before is all still there, and the
// route works again once the school answers as it should.
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/json/JsonMapper.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/SchoolContentFixture.h"

namespace kuldar::test {
namespace {

class SchoolGarbageRoutesTest : public SchoolContentFixture {
protected:
    // The cloud configuration a sign-in downloads comes from the school too.
    QJsonObject environmentEntry(const QString&) const override {
        return entryFor("Production", school->baseUrl(), school->baseUrl() + "config/cloud-copy.json");
    }
    void SetUp() override {
        SchoolContentFixture::SetUp();
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        accounts.setRequests(requests.get());
    }
    void TearDown() override {
        accounts.setRequests(nullptr);
        SchoolContentFixture::TearDown();
    }

    std::optional<Error> signIn(const QString& who = "ana") {
        return failureOf(accounts.loginWithUsername(who, who == "teacher" ? "teach-robots" : who + "-robots"));
    }

    std::unique_ptr<ServerAccountRequests> requests;
};

TEST_F(SchoolGarbageRoutesTest, EveryRouteAnsweringGarbageFailsInTheApplicationsWordsAndLosesNothing) {
    // Signed in, with the learner's programs and challenges stored from good answers.
    const std::optional<Error> signedIn = signIn();
    ASSERT_FALSE(signedIn) << signedIn->what();
    ASSERT_FALSE(failureOf(manager->loadUserPrograms(nullptr, true, false)));
    ASSERT_FALSE(failureOf(activities->loadUserChallengesWithFilter(nullptr, true)));
    std::shared_ptr<ChallengeModel> challenge = ChallengeModel::challengeFromActivityId("act-1");
    ASSERT_TRUE(challenge);
    const qsizetype programs = stored("ProgramModel");
    const qsizetype challenges = stored("ChallengeModel");
    ASSERT_GT(challenges, 0);

    const struct {
        const char* name;
        const char* path;
        const char* who;  // signed in as
        std::function<std::optional<Error>()> load;
    } routes[] = {
        {"sign-in", "/api/v1/login/", "ana", [&] { return signIn(); }},
        {"the profile at sign-in", "/api/v1/students/me/", "ana", [&] { return signIn(); }},
        {"the learner's programs", "/api/v1/programs/", "ana", [&] { return failureOf(manager->loadUserPrograms(nullptr, true, false)); }},
        {"the maker's programs", "/api/v1/remixes/", "ana", [&] { return failureOf(manager->loadKuldarPrograms(nullptr, true, false)); }},
        {"the learner's activities", "/api/v1/challenges/", "ana",
         [&] { return failureOf(activities->loadUserChallengesWithFilter(nullptr, true)); }},
        {"an activity's details", "/api/v1/activities/act-1/", "ana", [&] {
             return failureOf(activities->loadActivityDetailsForChallenge(ChallengeModel::challengeFromActivityId("act-1"), true));
         }},
        {"a teacher's assignments", "/api/v1/classes/assignments", "teacher", [&] { return failureOf(activities->loadAssignments(true)); }},
        {"a teacher's profile at sign-in", "/api/v1/instructors/me/", "teacher", [&] { return signIn("teacher"); }},
    };
    const std::pair<SchoolFault::Garbage, const char*> garbages[] = {
        {SchoolFault::Garbage::TruncatedJson, "JSON cut short"},
        {SchoolFault::Garbage::WrongTypes, "wrong types"},
        {SchoolFault::Garbage::Html, "an HTML page"},
    };
    for (const auto& route : routes) {
        for (const auto& [garbage, what] : garbages) {
            SCOPED_TRACE(std::string(route.name) + " answering " + what);
            ASSERT_FALSE(signIn(route.who));
            school->addFault({SchoolFault::Kind::Garbage, route.path, 0, 0, 0, -1, {}, garbage});
            const std::optional<Error> failed = route.load();
            school->clearFaults();
            ASSERT_TRUE(failed) << "garbage is no answer";
            EXPECT_EQ(failed->message(), JsonMapper::unreadableReplyMessage());
            EXPECT_EQ(stored("ProgramModel"), programs) << "no program lost";
            EXPECT_EQ(stored("ChallengeModel"), challenges) << "no challenge lost";
            ASSERT_FALSE(signIn(route.who));
            const std::optional<Error> again = route.load();
            EXPECT_FALSE(again) << "the route works again: " << (again ? again->what() : "");
        }
    }
}

}  // namespace
}  // namespace kuldar::test
