// A teacher's assignments over the fake content service: the list kept until forced, replies that
// are no list of assignments, withdrawing one and approving a learner's challenge.
#include "app/platform/json/JsonMapper.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

const QString assignmentsPath = "/api/v1/classes/assignments";

class ActivityManagerAssignmentsTest : public ActivityManagerFixture {
protected:
    void SetUp() override {
        ActivityManagerFixture::SetUp();
        signIn("t0k3n");
        service.script("GET", assignmentsPath,
                       FakeReply::json(QJsonArray{QJsonObject{{"id", "as-1"},
                                                              {"name", "Maze Runner"},
                                                              {"images", QJsonArray{QJsonObject{{"regular", QJsonObject{{"url", "https://img.example/m.png"}}}}}},
                                                              {"classes", QJsonArray{QJsonObject{{"id", "k-1"}}}},
                                                              {"progress", QJsonObject{{"done", 3}}}}}));
    }
};

TEST_F(ActivityManagerAssignmentsTest, TheListIsKeptUntilAForcedLoad) {
    const ActivityAssignmentList first = valueOf(activities->loadAssignments(false));
    ASSERT_EQ(first.size(), 1);
    EXPECT_EQ(first[0]->identifier(), "as-1");
    EXPECT_EQ(first[0]->activityName(), "Maze Runner");
    EXPECT_EQ(first[0]->images().size(), 1);
    EXPECT_EQ(first[0]->classes(), QJsonValue(QJsonArray{QJsonObject{{"id", "k-1"}}}));
    EXPECT_EQ(valueOf(activities->loadAssignments(false)), first);
    EXPECT_EQ(service.count("GET", assignmentsPath), 1);
    EXPECT_NE(valueOf(activities->loadAssignments(true)), first);
    EXPECT_EQ(service.count("GET", assignmentsPath), 2);
}

// A reply that is no list of assignments fails and keeps the list that was loaded.
TEST_F(ActivityManagerAssignmentsTest, AReplyThatIsNoListOfAssignmentsFails) {
    const ActivityAssignmentList loaded = valueOf(activities->loadAssignments(true));
    struct Case {
        const char* name;
        FakeReply reply;
        QString domain;
        int code;
    };
    const std::vector<Case> cases = {
        {"an object", FakeReply::json(QJsonObject{{"results", QJsonArray()}}), ServerManager::errorDomain, 0},
        {"entries that are no objects", FakeReply::json(QJsonArray{"as-1"}), JsonMapper::errorDomain, JsonMapper::WrongKind},
        {"a refusal", FakeReply::serviceError(500, 7, "Broken"), ServerManager::errorDomain, 7},
    };
    for (const Case& c : cases) {
        service.script("GET", assignmentsPath, c.reply);
        const std::optional<Error> error = failureOf(activities->loadAssignments(true));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        EXPECT_EQ(activities->assignments().value_or(ActivityAssignmentList()), loaded) << c.name;
    }
}

// Withdrawing sends the DELETE, then brings the fresh list; a failed DELETE brings nothing.
TEST_F(ActivityManagerAssignmentsTest, WithdrawingThenTheFreshList) {
    struct Case {
        const char* name;
        std::function<QFuture<ActivityAssignmentList>()> cancel;
        QString path;
    };
    const std::vector<Case> cases = {
        {"a class", [&] { return activities->cancelAssignmentForClass("as-1", "k/1"); }, "/api/v1/classes/assignments/as-1/class/k%2F1/"},
        {"a learner", [&] { return activities->cancelAssignmentForStudent("as-1", "st-4"); }, "/api/v1/classes/assignments/as-1/student/st-4/"},
    };
    for (const Case& c : cases) {
        const QString decoded = QUrl::fromPercentEncoding(c.path.toLatin1());
        service.clearRequests();
        service.script("DELETE", decoded, FakeReply::raw(204, "", ""));
        EXPECT_EQ(valueOf(c.cancel()).size(), 1) << c.name;
        EXPECT_EQ(sent(), (QStringList{"DELETE " + c.path, "GET " + assignmentsPath})) << c.name;

        service.clearRequests();
        service.script("DELETE", decoded, FakeReply::serviceError(400, 88, "Not yours"));
        const std::optional<Error> error = failureOf(c.cancel());
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->code(), 88) << c.name;
        EXPECT_EQ(service.count("GET", assignmentsPath), 0) << c.name;
    }
}

TEST_F(ActivityManagerAssignmentsTest, ApprovingPassesTheRepliesOn) {
    service.script("POST", "/api/v1/challenges/c-1/approve/", FakeReply::json(QJsonObject{{"approved", "2024-05-02 09:00:00"}}));
    EXPECT_EQ(valueOf(activities->approveStudentChallenge("c-1")), QJsonValue(QJsonObject{{"approved", "2024-05-02 09:00:00"}}));
    service.script("POST", "/api/v1/challenges/c-2/approve/", FakeReply::serviceError(400, 91, "Not finished"));
    const std::optional<Error> error = failureOf(activities->approveStudentChallenge("c-2"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Not finished");
}

}  // namespace
}  // namespace kuldar::test
