// The class-code learner's class lists over the fake content service: the teacher's list in two
// pages, each list's query, no class code, more pages offline, failed pages, and the share.
#include "app/classes/StudentContentManager.h"
#include "app/platform/json/JsonMapper.h"
#include "tests/app/classes/StudentContentFixture.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <functional>

namespace kuldar::test {
namespace {

using ProgramList = StudentContentManager::ProgramList;
using Lists = std::optional<ProgramList>;

// Drives the student content manager through its public loads and compares three things: the value
// each future gives, the requests the fake service received, and the lists the manager keeps. A
// load with true starts from the first page, while false follows the held container's next link
// and gives the joined list. Most tests therefore load a first page before the step they check.
// The class code and reachability are changed through the fixture, as the manager consults both.
class StudentContentManagerTest : public StudentContentFixture {
protected:
    // No list and an empty list both come out empty here, so tests that need the difference
    // compare with nullopt themselves. An untitled program shows as "?".
    static QStringList titles(const Lists& programs) {
        QStringList found;
        for (const ProgramModelPtr& program : programs.value_or(ProgramList())) found << program->title().value_or("?");
        return found;
    }
    static QList<qint64> contentTypes(const Lists& programs) {
        QList<qint64> found;
        for (const ProgramModelPtr& program : programs.value_or(ProgramList())) found << program->contentType();
        return found;
    }
};

TEST_F(StudentContentManagerTest, TheTeachersListComesInTwoPagesJoinedInOrder) {
    const Lists first = valueOf(student->loadTeacherPrograms(true));
    EXPECT_EQ(titles(first), (QStringList{"Teacher's square dance", "Teacher's colour wheel"}));
    EXPECT_EQ(contentTypes(first), (QList<qint64>{3, 3}));
    EXPECT_TRUE(student->hasMoreTeacherPrograms());

    // The result is the whole list so far, not the new page alone: two titles from the first page
    // and one from the second make three.
    const Lists both = valueOf(student->loadTeacherPrograms(false));
    EXPECT_EQ(titles(both), (QStringList{"Teacher's square dance", "Teacher's colour wheel", "Teacher's spiral"}));
    EXPECT_EQ(contentTypes(both), (QList<qint64>{3, 3, 3}));
    EXPECT_EQ(sent(), (QStringList{"GET /api/v1/remixes/?class_code=QUEV42", "GET /api/v1/remixes/?page=2&class_code=QUEV42"}));
    // The joined container describes no single page, so it has no next, count or previous link
    // left over from either of them.
    const ProgramContainerPtr joined = student->teacherProgramsContainer();
    ASSERT_TRUE(joined);
    EXPECT_FALSE(joined->next());
    EXPECT_FALSE(joined->count());
    EXPECT_FALSE(joined->previous());
    EXPECT_FALSE(student->hasMoreTeacherPrograms());

    // After the last page nothing is sent and the list stays.
    EXPECT_EQ(titles(valueOf(student->loadTeacherPrograms(false))), titles(both));
    EXPECT_EQ(service.requests().size(), 2);

    // A refresh starts again from the first page.
    EXPECT_EQ(titles(valueOf(student->loadTeacherPrograms(true))), titles(first));
    EXPECT_EQ(titles(student->teacherPrograms()), titles(first));
    // Loading the teacher's list leaves the others alone: a list that was not loaded is nullopt,
    // not empty.
    EXPECT_EQ(student->classmatesPrograms(), std::nullopt);
    EXPECT_EQ(student->myPrograms(), std::nullopt);
}

TEST_F(StudentContentManagerTest, EachListAsksWithItsOwnQueryAndOnlyTheLearnersListWithoutAClassCode) {
    struct Case {
        const char* name;
        std::function<QFuture<Lists>()> load;
        QString query;
        QStringList titles;
        bool needsCode;
    };
    const std::vector<Case> cases = {
        {"teacher", [&] { return student->loadTeacherPrograms(true); }, "class_code=QUEV42", {"Teacher's square dance", "Teacher's colour wheel"}, true},
        {"classmates", [&] { return student->loadClassmatesPrograms(true); }, "class_code=QUEV42&shared_with_classmates=true", {"Ben's maze run"}, true},
        {"learners", [&] { return student->loadLearnersPrograms(true); }, "learners=true", {}, false},
    };
    for (const Case& c : cases) {
        // The code is set anew in each round because the second half of the round before cleared
        // it.
        accounts.setCurrentClassCode(QStringLiteral("QUEV42"));
        service.clearRequests();
        EXPECT_EQ(titles(valueOf(c.load())), c.titles) << c.name;
        EXPECT_EQ(sent(), QStringList{"GET /api/v1/remixes/?" + c.query}) << c.name;

        accounts.setCurrentClassCode(std::nullopt);
        service.clearRequests();
        // Waiting for the value first makes sure the load has ended before the requests are
        // counted. Without a code, the teacher's and classmates' loads finish with nullopt and
        // send nothing, while the learners' load still sends its one request.
        const Lists without = valueOf(c.load());
        EXPECT_EQ(sent().size(), c.needsCode ? 0 : 1) << c.name;
        if (c.needsCode) {
            EXPECT_EQ(without, std::nullopt) << c.name;
        }
    }
    // An empty page and no next: no list, and no more pages.
    EXPECT_EQ(student->learnersPrograms(), std::nullopt);
    EXPECT_FALSE(student->hasMoreLearnersPrograms());
}

TEST_F(StudentContentManagerTest, NoMorePagesWhileOffline) {
    valueOf(student->loadTeacherPrograms(true));
    EXPECT_TRUE(student->hasMoreTeacherPrograms());
    // The first page and its next link are still held; only the connection changes, and that alone
    // turns the answer to false.
    reachability.reachable = false;
    EXPECT_FALSE(student->hasMoreTeacherPrograms());
    EXPECT_FALSE(student->hasMorePrograms(nullptr));
}

// A failed page fails the load with the service's or the mapper's error and keeps the list held.
TEST_F(StudentContentManagerTest, AFailedPageKeepsTheListHeld) {
    struct Case {
        const char* name;
        FakeReply reply;
        QString domain;
        int code;
    };
    // Text that is not JSON fails in the client with code 0, whereas valid JSON of the wrong shape
    // gets through to the mapper and fails there.
    const std::vector<Case> cases = {
        {"a refusal", FakeReply::serviceError(500, 7, "Broken"), ServerManager::errorDomain, 7},
        {"a malformed body", FakeReply::jsonText("{\"results\": ["), ServerManager::errorDomain, 0},
        {"a dropped connection", FakeReply::dropConnection(), ServerManager::errorDomain, ServerManager::NoNetwork},
        {"results that are no list", FakeReply::json(QJsonObject{{"results", 5}}), JsonMapper::errorDomain, JsonMapper::WrongKind},
        {"no page at all", FakeReply::json(QJsonArray{}), JsonMapper::errorDomain, JsonMapper::NotAnObject},
    };
    const QString firstPage = "/api/v1/remixes/";
    // Both ways of loading must keep the held list: a refresh that fails on the first page and a
    // continuation that fails on the second.
    for (const bool refresh : {true, false}) {
        for (const Case& c : cases) {
            // The failing reply of the case before would otherwise answer the load that prepares
            // this one.
            service.clearScripts();
            // Puts a first page with a next link back in place, so that a load with false has
            // something to ask for.
            valueOf(student->loadTeacherPrograms(true));
            const ProgramContainerPtr held = student->teacherProgramsContainer();
            // The script goes by the path without the query, so it answers the first page and the
            // second alike.
            service.script("GET", firstPage, c.reply);
            const std::optional<Error> error = failureOf(student->loadTeacherPrograms(refresh));
            ASSERT_TRUE(error) << c.name << refresh;
            EXPECT_EQ(error->domain(), c.domain) << c.name << refresh;
            EXPECT_EQ(error->code(), c.code) << c.name << refresh;
            // Compares the pointers: the very same container must still be held, not an equal
            // copy.
            EXPECT_EQ(student->teacherProgramsContainer(), held) << c.name << refresh;
        }
    }
}

// A next page whose link carries the list's parameters (as the service writes them) is asked with
// each of them once.
TEST_F(StudentContentManagerTest, ANextPageLinkWithTheClassCodeIsAskedWithItOnce) {
    const QJsonObject first{{"next", at("api/v1/remixes/?page=2&class_code=QUEV42")},
                            {"results", QJsonArray{QJsonObject{{"id", "1"}, {"title", "One"}}}}};
    service.script("GET", "/api/v1/remixes/", FakeReply::json(first));
    valueOf(student->loadTeacherPrograms(true));
    // The scripted first page would also answer the second request. Removing it does not touch the
    // next link, which the manager already holds.
    service.clearScripts();
    service.clearRequests();
    valueOf(student->loadTeacherPrograms(false));
    EXPECT_EQ(sent(), QStringList{"GET /api/v1/remixes/?page=2&class_code=QUEV42"});
}

TEST_F(StudentContentManagerTest, SharingSendsBothFlagsForTheClassAndNothingWithoutAnIdentifierOrACode) {
    auto program = ProgramModel::initWithTitle("Ana's robot dance", 0, false);
    program->setIdentifier(QStringLiteral("251"));
    // Only this flag is set; the other one must still be sent, as false.
    program->setValue("sharedWithTeacher", true);
    const std::optional<QJsonValue> reply = valueOf(student->shareProgram(program));
    EXPECT_EQ(reply, QJsonValue(QJsonObject{{"shared_with_teacher", true}, {"shared_with_classmates", false}}));
    ASSERT_EQ(sent(), QStringList{"POST /api/v1/rurorivad/QUEV42/share_program/251/"});
    EXPECT_EQ(QJsonDocument::fromJson(service.requests().last().body).object(),
              (QJsonObject{{"shared_with_teacher", true}, {"shared_with_classmates", false}}));

    service.script("POST", "/api/v1/rurorivad/QUEV42/share_program/251/", FakeReply::serviceError(403, 12, "Not in this class"));
    const std::optional<Error> refused = failureOf(student->shareProgram(program));
    ASSERT_TRUE(refused);
    // The error carries the 12 from the service's body, not the HTTP status 403.
    EXPECT_EQ(refused->code(), 12);

    // A program not yet on the service goes with its local identifier; odd codes stay one segment
    // (whatever the service makes of them).
    service.clearRequests();
    accounts.setCurrentClassCode(QStringLiteral("ab/../x"));
    program->setIdentifier(QStringLiteral("6F1C-LOCAL"));
    failureOf(student->shareProgram(program));
    EXPECT_EQ(sent(), QStringList{"POST /api/v1/rurorivad/ab%2F..%2Fx/share_program/6F1C-LOCAL/"});

    service.clearRequests();
    // Takes away one thing at a time: first the identifier, then, with that restored, the class
    // code. The null program comes last. Each load finishes with nullopt and nothing is sent.
    program->setIdentifier(std::nullopt);
    EXPECT_EQ(valueOf(student->shareProgram(program)), std::nullopt);
    program->setIdentifier(QStringLiteral("251"));
    accounts.setCurrentClassCode(std::nullopt);
    EXPECT_EQ(valueOf(student->shareProgram(program)), std::nullopt);
    EXPECT_EQ(valueOf(student->shareProgram(nullptr)), std::nullopt);
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(StudentContentManagerTest, TheSharedManagerIsItsOwn) {
    StudentContentManager::installShared(student.get());
    EXPECT_EQ(&StudentContentManager::sharedInstance(), student.get());
    // The shared instance is a plain pointer that the fixture still owns, so it is taken out
    // before TearDown destroys the manager.
    StudentContentManager::installShared(nullptr);
}

}  // namespace
}  // namespace kuldar::test
