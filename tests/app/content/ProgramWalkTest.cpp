// The pending-upload pass over a real store and the fake content service: its order and pace,
// the service's copy against the stored one, a started activity's program, and every step that
// fails leaving its program in a sound state while the pass goes on.
#include "app/content/challenges/ChallengeModel.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/ProgramServiceFixture.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <functional>
#include <vector>

namespace kuldar::test {
namespace {

constexpr qint64 inStep = qint64(ProgramDatabaseStatus::InSync);
constexpr qint64 changed = qint64(ProgramDatabaseStatus::Changed);
constexpr qint64 deleted = qint64(ProgramDatabaseStatus::Deleted);
// Not a stored status: the four used in these tests are 0 to 3, so -1 is free to mean that the
// record is gone.
constexpr qint64 removed = -1;

// A fixed moment in UTC, so it can be compared exactly with the service's dates, which end in Z.
// The equal-age case below depends on this.
const QDateTime storedDate = QDateTime(QDate(2026, 12, 1), QTime(10, 0), Qt::UTC);

class ProgramWalkTest : public ProgramServiceFixture {
protected:
    // A program the service knows as `identifier`, changed here at storedDate.
    ProgramModelPtr storedAt(const QString& title, const QString& identifier, qint64 status = changed) {
        const ProgramModelPtr program = stored(title, status, identifier);
        // Overrides the date that stored() gave, in a write transaction of its own.
        store().write([&] { program->setModifiedDate(storedDate); });
        return program;
    }
    // The service's copy of program `identifier`, its file at "/files/<identifier>.lab".
    FakeReply serviceCopy(const QString& identifier, const QString& modified) {
        // The "program" field is the address of the file on the fake service. Taking over this
        // copy therefore needs a second GET, which labFile() answers.
        return programReply(identifier, {{"title", "Service title"}, {"modified_date", modified}, {"program", at("files/" + identifier + ".lab")}});
    }
    static FakeReply labFile(const QString& identifier, const QString& code) {
        const QJsonObject lab{{"identifier", identifier}, {"name", "Service title"}, {"data", code}, {"program_type", "text"}};
        return FakeReply::raw(200, "application/json", QJsonDocument(lab).toJson());
    }
    // Checks for removal first, so the status is not read from a record that no longer exists.
    static qint64 statusOrRemoved(const ProgramModelPtr& program) { return program->isInvalidated() ? removed : program->databaseStatus(); }
};

// The newer change goes first, and the older waits until the newer's update has been answered.
TEST_F(ProgramWalkTest, ChangedProgramsAreSentNewestFirstOneAfterTheOther) {
    // The older program is created first, so creation order alone would give the wrong result. It
    // has no service identifier and needs a POST; the newer one has "50" and needs GET and PATCH.
    const ProgramModelPtr older = stored("Older", changed, std::nullopt, 2);
    const ProgramModelPtr newer = stored("Newer", changed, QString("50"), 1);
    QStringList seen;
    // Writes down both statuses at the moment a request arrives, which shows the pace of the pass
    // and not just its final state.
    const auto note = [&](const QString& what) {
        seen << what + QString(" older=%1 newer=%2").arg(older->databaseStatus()).arg(newer->databaseStatus());
    };
    service.route("GET", "/api/v1/programs/50/", [&](const RecordedRequest&) {
        note("GET");
        return programReply("50", {{"modified_date", serviceDate(9)}});
    });
    service.route("PATCH", "/api/v1/programs/50/", [&](const RecordedRequest&) {
        note("PATCH");
        return programReply("50");
    });
    service.route("POST", "/api/v1/programs/", [&](const RecordedRequest&) {
        note("POST");
        return programReply("51");
    });

    runPass();

    // Status 3 is set before the first look at the service's copy. The older program stays at 1
    // through both requests of the newer one, and turns 3 only when the newer has reached 0.
    EXPECT_EQ(seen, (QStringList{"GET older=1 newer=3", "PATCH older=1 newer=3", "POST older=3 newer=0"}));
    EXPECT_EQ(older->identifier(), "51");
    EXPECT_EQ(older->databaseStatus(), inStep);
    EXPECT_EQ(newer->databaseStatus(), inStep);
}

// Newer on the service: its copy and file take the stored program's place, nothing is sent. The
// same age or older: the stored program is sent as an update.
TEST_F(ProgramWalkTest, TheServicesCopyReplacesAnOlderProgramAndIsUpdatedOtherwise) {
    // The stored date lies between the first and last rows' dates. The middle row equals it
    // exactly and must count as not newer, so that the user's change wins a tie.
    const struct {
        const char* name;
        QString serviceModified;
        bool serviceWins;
    } rows[] = {
        {"service newer", "2026-12-05T10:00:00.00000Z", true},
        {"same age", "2026-12-01T10:00:00.00000Z", false},
        {"service older", "2026-11-01T10:00:00.00000Z", false},
    };
    int n = 0;
    for (const auto& row : rows) {
        // Yields 700, 701 and 702, one program per row.
        const QString identifier = QString("70%1").arg(n++);
        service.clearRequests();
        const ProgramModelPtr program = storedAt(QString("Mine ") + row.name, identifier);
        const QString localId = *program->localId();
        // Replies for both outcomes are scripted in every row, so it is the pass's comparison of
        // dates that decides which of them are used.
        service.script("GET", "/api/v1/programs/" + identifier + "/", serviceCopy(identifier, row.serviceModified));
        service.script("GET", "/files/" + identifier + ".lab", labFile(identifier, "service code"));
        service.script("PATCH", "/api/v1/programs/" + identifier + "/", programReply(identifier, {{"title", "Patched"}}));

        runPass();

        const QStringList expected = row.serviceWins
                                         ? QStringList{"GET /api/v1/programs/" + identifier + "/", "GET /files/" + identifier + ".lab"}
                                         : QStringList{"GET /api/v1/programs/" + identifier + "/", "PATCH /api/v1/programs/" + identifier + "/"};
        EXPECT_EQ(sent(), expected) << row.name;
        // Looked up by local id, because the service's copy may take the record's place. The
        // program must still be found under the key it had before.
        const auto held = store().objectForPrimaryKey<ProgramModel>(localId);
        ASSERT_TRUE(held) << row.name;
        EXPECT_EQ(held->databaseStatus(), inStep) << row.name;
        EXPECT_EQ(held->identifier(), identifier) << row.name;
        EXPECT_EQ(held->title(), row.serviceWins ? "Service title" : "Patched") << row.name;
        ASSERT_TRUE(held->programFile()) << row.name;
        // After a PATCH the title comes from the answer but the code remains the stored one; only
        // the service's newer copy brings its own code.
        EXPECT_EQ(held->programFile()->data(), row.serviceWins ? QString("service code") : QString("code of Mine ") + row.name) << row.name;
        // Taking over the service's file must also remove the previous one, or two files would
        // share this identifier.
        EXPECT_EQ(store().objects("ProgramFileModel", "identifier == %@", {identifier}).count(), 1) << row.name << ": the old file went";
    }
}

// Whatever step fails, its program is left sound (back to 1, or still 2 for a delete) and the pass
// goes on to the next program; only a 404 answer to the fetch makes it a new program.
TEST_F(ProgramWalkTest, AFailedStepLeavesItsProgramSoundAndThePassGoesOn) {
    using Script = std::tuple<QByteArray, QString, FakeReply>;
    // One path serves the GET, the PATCH and the DELETE of program 80; the method tells the steps
    // apart.
    const QString fetch = "/api/v1/programs/80/";
    // The dates in the replies steer the pass: a very old one leads to the refused PATCH, a later
    // one to the download of a file that cannot be reached. A 404 to a DELETE counts as done,
    // since the program is already gone there.
    const struct {
        const char* name;
        qint64 status;
        std::vector<Script> scripts;
        qint64 expected;
        QString identifier;
    } rows[] = {
        {"fetch refused", changed, {{"GET", fetch, FakeReply::serviceError(500, 9, "Down")}}, changed, "80"},
        {"fetch dropped", changed, {{"GET", fetch, FakeReply::dropConnection()}}, changed, "80"},
        {"fetch not a program", changed, {{"GET", fetch, FakeReply::json(QJsonArray{1, 2})}}, changed, "80"},
        {"gone from the service", changed,
         {{"GET", fetch, FakeReply::serviceError(404, 0, "Not found")}, {"POST", "/api/v1/programs/", programReply("81")}}, inStep, "81"},
        {"update refused", changed,
         {{"GET", fetch, programReply("80", {{"modified_date", "2001-01-01T00:00:00.00000Z"}})}, {"PATCH", fetch, FakeReply::serviceError(500, 9, "No")}},
         changed, "80"},
        {"service copy's file missing", changed,
         {{"GET", fetch, programReply("80", {{"modified_date", "2030-01-01T00:00:00.00000Z"}, {"program", "http://127.0.0.1:1/none.lab"}})}},
         changed, "80"},
        {"delete answered 404", deleted, {{"DELETE", fetch, FakeReply::serviceError(404, 0, "Not found")}}, removed, "80"},
        {"delete refused", deleted, {{"DELETE", fetch, FakeReply::serviceError(500, 9, "No")}}, deleted, "80"},
        {"delete dropped", deleted, {{"DELETE", fetch, FakeReply::dropConnection()}}, deleted, "80"},
    };
    for (const auto& row : rows) {
        // Without this, a reply from an earlier row, such as the POST that gives "81", could hide
        // a wrong request in a later one.
        service.clearScripts();
        const ProgramModelPtr failing = storedAt(QString("Failing ") + row.name, "80", row.status);
        // A deletion needs a single request and no comparison of dates, so its success depends on
        // little more than the pass getting this far.
        const ProgramModelPtr next = stored(QString("Next ") + row.name, deleted, QString("90"), 30);
        for (const Script& script : row.scripts) service.script(std::get<0>(script), std::get<1>(script), std::get<2>(script));
        service.script("DELETE", "/api/v1/programs/90/", FakeReply::raw(204, "", ""));

        runPass();

        EXPECT_EQ(statusOrRemoved(failing), row.expected) << row.name;
        if (!failing->isInvalidated()) {
            EXPECT_EQ(failing->identifier(), row.identifier) << row.name;
            // The user's code must survive each failure, also when the service's copy was newer
            // but its file could not be fetched: nothing may be replaced before the download has
            // succeeded.
            EXPECT_EQ(failing->programFile()->data(), QString("code of Failing ") + row.name) << row.name;
        }
        EXPECT_TRUE(next->isInvalidated()) << row.name << ": the pass went on";
        // An upload after any other failure would create a second program on the service beside
        // number 80.
        EXPECT_EQ(service.count("POST", "/api/v1/programs/"), row.identifier == "81" ? 1 : 0) << row.name;
        service.clearRequests();
        // The next row stores a new program under the same identifier "80", so this one has to go.
        // A record the pass already removed must not be deleted again.
        if (!failing->isInvalidated()) store().write([&] { store().deleteObject(failing); });
    }
}

// A started activity's program goes to its challenge when the service knows the challenge, and
// waits for the challenge sync when only this device does.
TEST_F(ProgramWalkTest, AStartedActivitysProgramGoesToItsChallengeOrWaits) {
    // The third row has equal identifier and local id, which marks a challenge the service has not
    // yet been given. The other two differ in just the answer to the attachment.
    const struct {
        const char* name;
        QString challenge;
        QString challengeLocalId;
        FakeReply attach;
        QStringList requests;
        qint64 expected;
    } rows[] = {
        {"on the service", "c9", "made-here-9", FakeReply::json(QJsonObject{}),
         {"POST /api/v1/programs/", "POST /api/v1/challenges/c9/add_program/301/"}, inStep},
        {"attach refused", "c8", "made-here-8", FakeReply::serviceError(500, 9, "No"),
         {"POST /api/v1/programs/", "POST /api/v1/challenges/c8/add_program/301/"}, changed},
        {"on this device only", "made-here-7", "made-here-7", FakeReply::json(QJsonObject{}), {}, changed},
    };
    for (const auto& row : rows) {
        service.clearRequests();
        auto challenge = std::make_shared<ChallengeModel>();
        challenge->setIdentifier(row.challenge);
        challenge->setLocalId(row.challengeLocalId);
        store().write([&] { store().addOrUpdate(challenge); });
        const ProgramModelPtr program = stored(QString("Answer ") + row.name, changed);
        store().write([&] { program->setChallengeId(row.challenge); });
        // Scripted for the third row as well, so its empty request list comes from the pass's own
        // decision and not from a lack of replies.
        service.script("POST", "/api/v1/programs/", programReply("301"));
        service.script("POST", "/api/v1/challenges/" + row.challenge + "/add_program/301/", row.attach);

        runPass();

        EXPECT_EQ(sent(), row.requests) << row.name;
        // In the refused row the upload itself succeeded, yet the program goes back to 1: it
        // counts as in step only once it is attached too.
        EXPECT_EQ(program->databaseStatus(), row.expected) << row.name;
        // The link to the challenge must outlast the upload's answer, since a program that waits
        // needs it for the next try.
        EXPECT_EQ(program->challengeId(), row.challenge) << row.name;
        // Two of the rows leave their program at 1, and it would otherwise be sent in the next
        // row's pass.
        store().write([&] { store().deleteObject(program); });
    }
}

}  // namespace
}  // namespace kuldar::test
