// The user's challenges over the fake content service: who may load them, their query, the pages
// stored and ranked, what a forced load keeps, and the sign-out's clearing.
#include "tests/app/content/ActivityManagerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

std::shared_ptr<ChallengeActivityModel> link(const QString& activityId, bool isLocal) {
    auto made = std::make_shared<ChallengeActivityModel>();
    made->setActivityId(activityId);
    made->setPublicActivityId(activityId);
    made->setIsLocal(isLocal);
    return made;
}

std::shared_ptr<ChallengeAnswerModel> answer(const QString& identifier, const QString& challenge, int status) {
    auto made = std::make_shared<ChallengeAnswerModel>();
    made->setIdentifier(identifier);
    made->setChallengeIdentifier(challenge);
    made->setDatabaseStatus(status);
    return made;
}

class ActivityManagerChallengesTest : public ActivityManagerFixture {
protected:
    // A challenge made here (status 1, its own link and an answer waiting), the service's c-2 with
    // a program still to send (4), and an old one in step with the service (0).
    void storeChallenges() {
        auto local = std::make_shared<ChallengeModel>();
        local->setIdentifier("L-1");
        local->setLocalId("L-1");
        local->setDatabaseStatus(1);
        local->setActivities({link("act-50", true)});
        auto waiting = std::make_shared<ChallengeModel>();
        waiting->setIdentifier("c-2");
        waiting->setDatabaseStatus(4);
        waiting->setProgramIdentifier("p-9");
        waiting->setActivities({link("pub-20", false)});
        auto old = std::make_shared<ChallengeModel>();
        old->setIdentifier("c-old");
        old->setActivities({link("pub-60", false)});
        store().write([&] {
            for (const auto& challenge : {local, waiting, old}) store().addOrUpdate(challenge);
            for (const auto& made : {answer("a-local", "L-1", 1), answer("a-waiting", "c-2", 1), answer("a-sent", "c-old", 0)}) store().addOrUpdate(made);
        });
    }
    QStringList storedIdentifiers(const char* className, const char* key) {
        QStringList found;
        const StoreResults all = store().objects(className).sorted({{key}});
        for (qsizetype index = 0; index < all.count(); ++index) found << all.at(index)->value(key).toString();
        return found;
    }
};

TEST_F(ActivityManagerChallengesTest, OfflineOrSignedOutNothingIsSentAndTheListStays) {
    signIn("t0k3n");
    loaded(activities->loadUserChallengesWithFilter(nullptr, true));
    const ChallengeContainerPtr before = activities->challengesContainer();
    ASSERT_TRUE(before);
    service.clearRequests();
    reachability.reachable = false;
    loaded(activities->loadUserChallengesWithFilter(nullptr, true));
    EXPECT_FALSE(activities->hasMoreChallenges()) << "offline";
    reachability.reachable = true;
    EXPECT_TRUE(activities->hasMoreChallenges());
    accounts.logout();
    loaded(activities->loadUserChallengesWithFilter(nullptr, true));
    EXPECT_FALSE(activities->hasMoreChallenges()) << "signed out";
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(activities->challengesContainer(), before);
}

// The query is built here: the status as a number, the robot, the choices and the search text in
// the filter's vocabulary, which stays as it is; the status is what the challenges are ranked for.
TEST_F(ActivityManagerChallengesTest, TheQueryIsTheFiltersInItsOwnVocabulary) {
    signIn("t0k3n");
    struct Case {
        const char* name;
        int version;
        QString sort;
        QString query;
        qint64 sortOrder;
    };
    const Case cases[] = {
        {"first vocabulary", 1, "2", "keyword=maze&level=easy&order_by=2&robot=7", 2},
        {"second vocabulary", 2, "3", "level=easy&order_by=3&products=7&search=maze", 3},
        {"a sort that is no number", 1, "recent", "keyword=maze&level=easy&order_by=0&robot=7", 0},
    };
    for (const Case& c : cases) {
        FilterModel filter;
        filter.setVersion(c.version);
        filter.sortByArray = {SortByModel(c.sort)};
        filter.robotSelected = 7;
        filter.filterByArray = {FilterByModel("Level", "level", "easy")};
        filter.keyword = "maze";
        service.clearRequests();
        service.script("GET", "/api/v1/challenges/", FakeReply::json(QJsonObject{{"results", QJsonArray()}}));
        loaded(activities->loadUserChallengesWithFilter(&filter, true));
        EXPECT_EQ(sent(), QStringList{"GET /api/v1/challenges/?" + c.query}) << c.name;
        EXPECT_EQ(activities->userSortOrder(), c.sortOrder) << c.name;
        EXPECT_EQ(filter.version(), c.version) << c.name;
    }
}

// A forced first page clears what is in step with the service and keeps what waits to be sent and
// the links made here; each page's challenges are stored once, tied to their activity and ranked.
TEST_F(ActivityManagerChallengesTest, PagesAreStoredOnceTiedAndRankedKeepingWhatWaits) {
    signIn("t0k3n");
    storeChallenges();
    FilterModel complete;
    complete.sortByArray = {SortByModel("3")};
    loaded(activities->loadUserChallengesWithFilter(&complete, true));
    EXPECT_EQ(identifiers(activities->userChallenges()), (QStringList{"c-1", "c-2"}));
    EXPECT_EQ(storedIdentifiers("ChallengeModel", "identifier"), (QStringList{"L-1", "c-1", "c-2"})) << "c-old went";
    EXPECT_EQ(storedIdentifiers("ChallengeAnswerModel", "identifier"), (QStringList{"a-local", "a-waiting"}));
    EXPECT_EQ(storedIdentifiers("ChallengeActivityModel", "activityId"), (QStringList{"act-50", "pub-20", "pub-7"}))
        << "the local link stays, the service's links are those of the page";

    const auto approved = storedChallenge("c-1");
    EXPECT_EQ(approved->activityIdentifier(), "pub-7");
    EXPECT_EQ(approved->statusOrder(), 103) << "approved and complete, asked for complete";
    const auto waiting = storedChallenge("c-2");
    EXPECT_EQ(waiting->databaseStatus(), 4) << "what waits to be sent is not overwritten";
    EXPECT_EQ(waiting->name(), "Challenge c-2") << "the service's fields are taken";
    EXPECT_EQ(waiting->programIdentifier(), "p-9");
    EXPECT_EQ(waiting->activityIdentifier(), "pub-20");

    loaded(activities->loadUserChallengesWithFilter(&complete, false));
    EXPECT_EQ(identifiers(activities->userChallenges()), (QStringList{"c-1", "c-2", "c-2", "c-3"}));
    EXPECT_EQ(storedIdentifiers("ChallengeModel", "identifier"), (QStringList{"L-1", "c-1", "c-2", "c-3"})) << "c-2 stored once";
    EXPECT_EQ(storedIdentifiers("ChallengeActivityModel", "activityId"), (QStringList{"act-50", "pub-20", "pub-30", "pub-7"})) << "its link too";
    EXPECT_EQ(storedChallenge("c-3")->statusOrder(), 100) << "complete but not approved";
    EXPECT_FALSE(activities->hasMoreChallenges());
    loaded(activities->loadUserChallengesWithFilter(&complete, false));
    EXPECT_EQ(sent(), (QStringList{"GET /api/v1/challenges/?order_by=3", "GET /api/v1/challenges/?page=2&order_by=3"}))
        << "the parameters go again with the next page; none after the last";
}

// A sign-out while a page is on its way: the page is not stored and the list stays empty.
TEST_F(ActivityManagerChallengesTest, ASignOutDuringTheRequestStoresNothing) {
    signIn("t0k3n");
    service.script("GET", "/api/v1/challenges/", FakeReply::inChunks("application/json", {"{\"results\": [", "{\"id\": \"c-1\"}]}"}));
    QFuture<void> load = activities->loadUserChallengesWithFilter(nullptr, true);
    spinUntil([&] {
        queue.runUntilIdle();
        return service.requests().size() == 1;
    });
    activities->clearData();
    while (service.continueHeld()) {
    }
    const std::optional<Error> error = failureOf(load);
    ASSERT_TRUE(error);
    EXPECT_EQ(error->code(), -999);
    EXPECT_EQ(stored("ChallengeModel"), 0);
    EXPECT_FALSE(activities->challengesContainer());
}

// The sign-out forgets the user's challenges and deletes them with their answers and links; the
// public lists and the assignments stay.
TEST_F(ActivityManagerChallengesTest, ClearingDeletesEveryChallengeAndKeepsThePublicLists) {
    signIn("t0k3n");
    storeChallenges();
    loaded(activities->loadUserChallengesWithFilter(nullptr, true));
    loaded(activities->loadKuldarActivitiesWithFilter(nullptr, true));
    service.script("GET", "/api/v1/classes/assignments", FakeReply::json(QJsonArray{QJsonObject{{"id", "as-1"}}}));
    ASSERT_EQ(valueOf(activities->loadAssignments(true)).size(), 1);
    activities->clearData();
    EXPECT_TRUE(activities->userChallenges().isEmpty());
    EXPECT_FALSE(activities->challengesContainer());
    for (const char* className : {"ChallengeModel", "ChallengeAnswerModel", "ChallengeActivityModel"}) EXPECT_EQ(stored(className), 0) << className;
    EXPECT_EQ(activities->kuldarActivities().size(), 2);
    ASSERT_TRUE(activities->assignments());
    EXPECT_EQ(activities->assignments()->size(), 1);
}

}  // namespace
}  // namespace kuldar::test
