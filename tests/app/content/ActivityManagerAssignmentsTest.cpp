// A teacher's assignments over the fake content service: the typed records of the fixture, the
// list kept until forced, replies that are no list of assignments, withdrawing one and approving
// a learner's challenge.
#include "app/platform/json/JsonMapper.h"
#include "tests/app/content/ActivityManagerFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

// Drives the assignment calls of the activity manager against the fake service and checks both
// what comes back and which requests went out. A test that needs another reply scripts it for a
// method and path before the call; otherwise the fixture's own reply of two assignments is served.
// The futures are unwrapped by valueOf or failureOf, and the list the manager holds is then
// compared with the one loaded earlier. That held list is the state the tests turn on: forced
// loads and withdrawals may replace it, failures must not.
const QString assignmentsPath = "/api/v1/classes/assignments";

class ActivityManagerAssignmentsTest : public ActivityManagerFixture {
protected:
    void SetUp() override {
        // GoogleTest runs only the most derived SetUp, so the base's has to be called by hand, and
        // before the sign-in.
        ActivityManagerFixture::SetUp();
        signIn("t0k3n");
    }
};

// The fixture's bare array read into the typed records; nothing of it is stored.
TEST_F(ActivityManagerAssignmentsTest, TheFixtureReadsIntoTheTypedRecords) {
    const ActivityAssignmentList assignments = valueOf(activities->loadAssignments(false));
    // ASSERT rather than EXPECT, as the indexing below would read past the end of a shorter list.
    ASSERT_EQ(assignments.size(), 2);
    const ActivityAssignmentPtr maze = assignments[0];
    EXPECT_EQ(maze->identifier(), "31");
    EXPECT_EQ(maze->activityName(), "Maze Runner");
    EXPECT_EQ(maze->progress(), 40u);
    EXPECT_EQ(maze->thumbnailUrl(), "https://img.example/maze-t.png");
    EXPECT_EQ(maze->fullSizeMediaUrl(), "https://img.example/maze-l.png");
    ASSERT_EQ(maze->activities().size(), 1);
    EXPECT_EQ(maze->activities()[0]->activityId(), "12");
    EXPECT_EQ(maze->activities()[0]->publicActivityId(), "pub-7");
    EXPECT_FALSE(maze->activities()[0]->store());
    EXPECT_EQ(stored("ChallengeActivityModel"), 0);

    ASSERT_EQ(maze->classes().size(), 2);
    EXPECT_EQ(maze->classes()[0]->identifier(), "5");
    EXPECT_EQ(maze->classes()[0]->className(), "Robotics 5B");
    EXPECT_EQ(maze->classes()[1]->identifier(), "k-9");
    EXPECT_EQ(maze->classes()[1]->className(), "None");
    EXPECT_TRUE(maze->classes()[1]->students().isEmpty());

    // The optionals keep a missing value apart from an empty text: std::nullopt does not equal a
    // QString that is present but empty.
    struct Row {
        QString identifier, username;
        std::optional<QString> challengeId, programId, picture;
        qint64 progress;
        bool approved;
    };
    // Rows follow the order of the students in the reply, as row i is compared with student i. The
    // first two both have progress 100 but differ in approved, so approval can't be derived from
    // progress.
    const std::vector<Row> rows = {
        {"901", "ana", "77", "p-12", "https://img.example/ana.png", 100, false},
        {"st-2", "ben", "c-78", std::nullopt, std::nullopt, 100, true},
        {"st-3", "cy", std::nullopt, std::nullopt, std::nullopt, 0, false},
    };
    const ClassStudentList students = maze->classes()[0]->students();
    ASSERT_EQ(students.size(), qsizetype(rows.size()));
    for (size_t i = 0; i < rows.size(); ++i) {
        const Row& row = rows[i];
        const ClassStudentModel& student = *students[qsizetype(i)];
        EXPECT_EQ(student.identifier(), row.identifier) << i;
        EXPECT_EQ(student.username(), row.username) << i;
        EXPECT_EQ(student.challengeId(), row.challengeId) << i;
        EXPECT_EQ(student.programId(), row.programId) << i;
        EXPECT_EQ(student.profilePictureUrl(), row.picture) << i;
        EXPECT_EQ(student.progress(), row.progress) << i;
        EXPECT_EQ(student.approved(), row.approved) << i;
    }

    const ActivityAssignmentPtr lights = assignments[1];
    EXPECT_EQ(lights->identifier(), "as-2");
    // An assignment without pictures, classes or activities still reads: the pictures become empty
    // optionals and the rest empty lists.
    EXPECT_FALSE(lights->thumbnailUrl());
    EXPECT_FALSE(lights->fullSizeMediaUrl());
    EXPECT_TRUE(lights->classes().isEmpty());
    EXPECT_TRUE(lights->activities().isEmpty());
}

TEST_F(ActivityManagerAssignmentsTest, TheListIsKeptUntilAForcedLoad) {
    const ActivityAssignmentList first = valueOf(activities->loadAssignments(false));
    ASSERT_EQ(first.size(), 2);
    EXPECT_EQ(valueOf(activities->loadAssignments(false)), first);
    // One GET after two loads shows that the second was answered from the held list.
    EXPECT_EQ(service.count("GET", assignmentsPath), 1);
    // Both GETs bring the same fixture content, so the lists differ only because a forced load
    // builds new records and the comparison goes by pointer, not by field.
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
    // The domain tells which stage refused the reply. A body that is no array or doesn't parse
    // fails under ServerManager with code 0, while an array with entries of the wrong kind fails
    // in JsonMapper. For the refusal the code is the service's own 7, not the HTTP status 500.
    const std::vector<Case> cases = {
        {"an object", FakeReply::json(QJsonObject{{"results", QJsonArray()}}), ServerManager::errorDomain, 0},
        {"entries that are no objects", FakeReply::json(QJsonArray{"as-1"}), JsonMapper::errorDomain, JsonMapper::WrongKind},
        {"classes that are no objects", FakeReply::json(QJsonArray{QJsonObject{{"id", "as-1"}, {"classes", QJsonArray{5}}}}), JsonMapper::errorDomain,
         JsonMapper::WrongKind},
        {"a refusal", FakeReply::serviceError(500, 7, "Broken"), ServerManager::errorDomain, 7},
        {"a malformed body", FakeReply::jsonText("[{\"id\": "), ServerManager::errorDomain, 0},
        {"a dropped connection", FakeReply::dropConnection(), ServerManager::errorDomain, ServerManager::NoNetwork},
    };
    for (const Case& c : cases) {
        service.script("GET", assignmentsPath, c.reply);
        // The load has to be forced, or the held list would answer and the scripted reply would
        // never be asked for.
        const std::optional<Error> error = failureOf(activities->loadAssignments(true));
        ASSERT_TRUE(error) << c.name;
        EXPECT_EQ(error->domain(), c.domain) << c.name;
        EXPECT_EQ(error->code(), c.code) << c.name;
        // If the failure had dropped the list, value_or would give an empty one, which differs
        // from the loaded list.
        EXPECT_EQ(activities->assignments().value_or(ActivityAssignmentList()), loaded) << c.name;
    }
}

// Withdrawing sends the DELETE, then brings the fresh list; a failed DELETE brings nothing; a
// failed reload after a withdrawal still settles the withdrawal, with the list held.
TEST_F(ActivityManagerAssignmentsTest, WithdrawingThenTheFreshList) {
    struct Case {
        const char* name;
        // A function rather than a future, because each case starts the withdrawal three times,
        // under different scripts.
        std::function<QFuture<ActivityAssignmentList>()> cancel;
        QString path;
    };
    // The paths are written as they go over the wire. The slash in "k/1" must be sent as %2F, or
    // it would split the identifier into two path segments.
    const std::vector<Case> cases = {
        {"a class", [&] { return activities->cancelAssignmentForClass("as-1", "k/1"); }, "/api/v1/classes/assignments/as-1/class/k%2F1/"},
        {"a learner", [&] { return activities->cancelAssignmentForStudent("as-1", "st-4"); }, "/api/v1/classes/assignments/as-1/student/st-4/"},
    };
    for (const Case& c : cases) {
        // Scripts are keyed by the decoded path while sent() lists the encoded one, so "k%2F1" is
        // turned back into "k/1" for the script only.
        const QString decoded = QUrl::fromPercentEncoding(c.path.toLatin1());
        // The failing GET and DELETE scripted at the end of the previous case must go, or this
        // case's first withdrawal would meet them.
        service.clearScripts();
        service.clearRequests();
        service.script("DELETE", decoded, FakeReply::raw(204, "", ""));
        const ActivityAssignmentList held = valueOf(c.cancel());
        EXPECT_EQ(held.size(), 2) << c.name;
        // Comparing the whole list fixes the order and also rules out further requests.
        EXPECT_EQ(sent(), (QStringList{"DELETE " + c.path, "GET " + assignmentsPath})) << c.name;

        service.script("GET", assignmentsPath, FakeReply::serviceError(500, 7, "Broken"));
        // Equal by pointer, so this is the very list held before and not a reloaded copy.
        EXPECT_EQ(valueOf(c.cancel()), held) << c.name;
        EXPECT_EQ(activities->assignments().value_or(ActivityAssignmentList()), held) << c.name;

        // Forgets the earlier reloads, so that the count of zero GETs below speaks for the failed
        // withdrawal alone.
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
    // The reply is handed on as plain JSON, so the approval time stays the text the service sent.
    EXPECT_EQ(valueOf(activities->approveStudentChallenge("c-1")), QJsonValue(QJsonObject{{"approved", "2024-05-02 09:00:00"}}));
    service.script("POST", "/api/v1/challenges/c-2/approve/", FakeReply::serviceError(400, 91, "Not finished"));
    // Another challenge than before, so the successful script for c-1 can't answer here.
    const std::optional<Error> error = failureOf(activities->approveStudentChallenge("c-2"));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->message(), "Not finished");
}

}  // namespace
}  // namespace kuldar::test
