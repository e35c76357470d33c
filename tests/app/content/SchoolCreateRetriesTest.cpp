// A program's create whose answer was lost or could not be read, against the simulated school:
// the retry finds what the first attempt made instead of making the program again.
#include "app/content/ProgramSending.h"
#include "app/content/records/ProgramModel.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/SchoolContentFixture.h"

#include <QJsonArray>
#include <QJsonObject>

namespace kuldar::test {
namespace {

class SchoolCreateRetriesTest : public SchoolContentFixture {
protected:
    void signIn() {
        valueOf(server->getPath(signInWithPassword("ana", "ana-robots")));
        accounts.setCurrentUser(std::make_shared<FakeUser>());
    }
    void settlePasses() {
        const QFuture<void> pass = manager->resolvePendingUploads();
        spinUntil([&] {
            queue.runUntilIdle();
            return pass.isFinished();
        });
    }
    // The learner's programs of that title on the school.
    int onSchool(const QString& title) {
        int found = 0;
        const QJsonValue page = valueOf(server->getPath("programs/", {{"search", title}}));
        for (const QJsonValue& program : page.toObject().value("results").toArray()) found += program.toObject().value("title").toString() == title;
        return found;
    }
};

TEST_F(SchoolCreateRetriesTest, ACreateWhoseAnswerWasLostOrUnreadableIsNeverMadeTwice) {
    signIn();
    const struct {
        const char* name;
        SchoolFault fault;
    } faults[] = {
        {"JSON cut short", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::TruncatedJson}},
        {"wrong types", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::WrongTypes}},
        {"an HTML page", {SchoolFault::Kind::Garbage, "/api/v1/programs/", 0, 0, 0, -1, "POST", SchoolFault::Garbage::Html}},
        {"a dropped connection", {SchoolFault::Kind::DropConnection, "/api/v1/programs/", 0, 0, 0, -1, "POST"}},
    };
    for (const auto& c : faults) {
        SCOPED_TRACE(c.name);
        const QString title = QStringLiteral("Maze %1").arg(c.name);
        school->addFault(c.fault);
        const ProgramModelPtr program = valueOf(manager->createNewProgramWithTitle(title, 1, {}, false, false));
        ASSERT_TRUE(program);
        settlePasses();
        settlePasses();
        EXPECT_LE(onSchool(title), 1) << "the retries under the fault made nothing more";

        school->clearFaults();
        settlePasses();
        EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
        EXPECT_FALSE(ProgramSending::isLocalIdentifier(program->identifier()));
        EXPECT_EQ(onSchool(title), 1) << "one program stays one program";
        EXPECT_EQ(store().objects(programModelClassName, QStringLiteral("title == %@"), {title}).count(), 1);
    }
}

}  // namespace
}  // namespace kuldar::test
