// Programs sent to the fake content service: uploads part by part, updates, deletions, the pass's
// order, refusals and dropped connections, forced copies, saves with media, challenge attachment.
#include "app/content/ContentManager.h"
#include "app/content/ContentNotifications.h"
#include "app/content/ProgramSending.h"
#include "app/account/SharedContentAccountLayer.h"
#include "app/content/challenges/ChallengeModel.h"
#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/platform/ImageManager.h"
#include "app/platform/ReachabilityMonitor.h"
#include "app/platform/store/ObjectStore.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "tests/app/content/ProgramServiceFixture.h"

#include <QImage>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar::test {
namespace {

using ProgramSyncTest = ProgramServiceFixture;

// Runs one never-sent program through a pass, then reads the recorded request part by part. Status
// 1 is what makes the pass pick the program up, and the lack of a service identifier makes the
// send a POST to the collection rather than a PATCH to a program's own path.
TEST_F(ProgramSyncTest, AnUploadSendsTheProgramPartByPartAndTakesTheServicesIdentifier) {
    service.script("POST", "/api/v1/programs/", programReply("77"));
    std::shared_ptr<RobotModelRecord> two = RobotModelRecord::modelForForRobotType(2);
    const ProgramModelPtr program = stored("Blink", 1);
    // Records held by the store are changed inside a write transaction, here and throughout these
    // tests.
    store().write([&] { program->setRobots({two}); });
    // Copied before the pass, because the answer overwrites the program's identifier. The copy is
    // needed below to show which identifier travelled inside the file.
    const QString localIdentifier = *program->identifier();

    runPass();

    ASSERT_EQ(service.requests().size(), 1);
    const RecordedRequest& upload = service.requests().first();
    EXPECT_EQ(upload.method, "POST");
    EXPECT_EQ(upload.path, "/api/v1/programs/");
    // The body's fields, then the program file, then the robots.
    const auto program_ = std::find_if(upload.parts.begin(), upload.parts.end(), [](const RecordedPart& part) { return part.name == "program"; });
    // Stops the test here when the part is missing, since the next line dereferences the iterator.
    ASSERT_NE(program_, upload.parts.end());
    const RecordedPart& file = *program_;
    EXPECT_EQ(upload.parts.last().name, "robot[]");
    EXPECT_EQ(file.fileName, "trov.lab");
    EXPECT_EQ(file.contentType, "text/plain");
    // The part is labelled text/plain, but its content is a JSON object holding the code and the
    // program's details.
    const QJsonObject lab = QJsonDocument::fromJson(file.data).object();
    EXPECT_EQ(lab.value("data").toString(), "code of Blink");
    // The file still names the program by its local identifier: the service's "77" is not known
    // until this very request has been answered.
    EXPECT_EQ(lab.value("identifier").toString(), localIdentifier);
    EXPECT_EQ(partText(upload, "family"), "fam-1");
    EXPECT_EQ(partText(upload, "title"), "Blink");
    EXPECT_EQ(partText(upload, "robot[]"), QString::number(*program->robots().first()->identifier()));
    EXPECT_EQ(upload.header("Authorization"), "Token t0k3n");

    EXPECT_EQ(program->identifier(), "77");
    // The program and its file each hold an identifier, and both must move to "77". If they
    // differed, a lookup of the file by the program's identifier would miss it.
    EXPECT_EQ(program->programFile()->identifier(), "77");
    EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_EQ(newIdentifiers, QStringList{"77"});
}

// The last argument of stored() works as an age, so a smaller number means a newer change. Known
// (1), Dropped (2) and Fresh (3) must therefore be handled in that order, whatever the order in
// which they are created here.
TEST_F(ProgramSyncTest, ThePassSendsNewestFirstAndDeletesOnTheServiceBeforeHere) {
    const ProgramModelPtr fresh = stored("Fresh", 1, std::nullopt, 3);
    const ProgramModelPtr known = stored("Known", 1, QString("55"), 1);
    const ProgramModelPtr dropped = stored("Dropped", 2, QString("66"), 2);
    const ProgramModelPtr neverSent = stored("Never sent", 2, std::nullopt, 4);
    const ProgramModelPtr uploading = stored("Uploading", 0, std::nullopt, 0);
    // The mark goes through ProgramSending, unlike a status 3 written straight to the store as in
    // the next test. That difference is what makes the pass leave this program alone.
    ProgramSending::markStatus(uploading, qint64(ProgramDatabaseStatus::Uploading));  // being sent by this run
    service.script("POST", "/api/v1/programs/", programReply("90"));
    // The service's copy carries an older date than Known's change, so the pass goes on to PATCH.
    // A newer date would make it take the service's copy instead.
    service.script("GET", "/api/v1/programs/55/", programReply("55", {{"modified_date", serviceDate(9)}}));
    service.script("PATCH", "/api/v1/programs/55/", programReply("55"));
    service.script("DELETE", "/api/v1/programs/66/", FakeReply::raw(204, "", ""));

    runPass();

    // Known needs two requests, a look at the service's copy and then the update. Never sent and
    // Uploading must not appear at all, and comparing the whole list catches a stray request for
    // either.
    EXPECT_EQ(sent(), (QStringList{"GET /api/v1/programs/55/", "PATCH /api/v1/programs/55/", "DELETE /api/v1/programs/66/",
                                   "POST /api/v1/programs/"}));
    EXPECT_EQ(known->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_EQ(fresh->identifier(), "90");
    EXPECT_EQ(fresh->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    // An invalidated record has been removed from the store. Dropped loses its local record once
    // the service has answered the DELETE with 204.
    EXPECT_TRUE(dropped->isInvalidated());
    EXPECT_TRUE(neverSent->isInvalidated());  // the service never had it: nothing to ask
    EXPECT_EQ(uploading->databaseStatus(), qint64(ProgramDatabaseStatus::Uploading));
}

// A run that ended while it sent a program leaves it at 3; the next run's pass sends it again.
TEST_F(ProgramSyncTest, AProgramLeftBeingSentByAnEarlierRunIsSentAgain) {
    // Status 3 is written directly, so nothing in this run has claimed the send. Only the local id
    // is kept, because the record is looked up afresh after the manager has been opened again.
    const QString interrupted = *stored("Interrupted", qint64(ProgramDatabaseStatus::Uploading))->localId();
    openManager();
    // The shared manager must be the one just opened, or code that goes through the shared pointer
    // would not reach it. The call gets a bare pointer, and `manager` has to keep the object
    // alive.
    ContentManager::installShared(manager.get());
    service.script("POST", "/api/v1/programs/", programReply("81"));

    runPass();

    EXPECT_EQ(sent(), QStringList{"POST /api/v1/programs/"});
    // The local id is the primary key and survives the upload, whereas the identifier changes to
    // "81". It is therefore the key by which the record can still be found.
    const auto program = store().objectForPrimaryKey<ProgramModel>(interrupted);
    ASSERT_TRUE(program);
    EXPECT_EQ(program->identifier(), "81");
    EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
}

// Whatever stops a send, the program waits at 1 for the next pass, and the pass goes on.
TEST_F(ProgramSyncTest, AFailedSendLeavesTheProgramWaiting) {
    // Three ways for the POST to fail: an error answer, a connection that closes without an
    // answer, and an expired login. The 401 row is also the one that feeds the notification check
    // after the loop.
    const struct {
        const char* name;
        FakeReply reply;
    } rows[] = {
        {"refused", FakeReply::serviceError(400, 12, "Bad program")},
        {"dropped", FakeReply::dropConnection()},
        {"expired", FakeReply::serviceError(401, 401, "Expired")},
    };
    for (const auto& row : rows) {
        // Replies and requests of the previous row are dropped, so a leftover script cannot answer
        // this row's sends.
        service.clearScripts();
        service.clearRequests();
        // The failing program has age 1 and the deleted one age 2, so the failure comes first. The
        // deletion can then succeed only if the pass carried on after it.
        const ProgramModelPtr failing = stored(QString("Failing ") + row.name, 1, std::nullopt, 1);
        const ProgramModelPtr deleted = stored(QString("Deleted ") + row.name, 2, QString("d-") + row.name, 2);
        service.script("POST", "/api/v1/programs/", row.reply);
        service.script("DELETE", QString("/api/v1/programs/d-") + row.name + "/", FakeReply::raw(204, "", ""));
        runPass();
        EXPECT_EQ(failing->databaseStatus(), qint64(ProgramDatabaseStatus::Changed)) << row.name;
        EXPECT_FALSE(failing->identifier()->startsWith("d-")) << row.name;
        EXPECT_TRUE(deleted->isInvalidated()) << row.name;
        // Takes the program out of the pending ones. Left at 1, it would be sent again in the next
        // row's pass and use the reply meant for that row's program.
        store().write([&] { failing->setDatabaseStatus(0); });
    }
    // At least one, not exactly one: the test requires that an expired login is announced, without
    // fixing how often.
    EXPECT_GE(expiredNotifications, 1);
}

TEST_F(ProgramSyncTest, AForcedCopyIsUploadedAtOnceOrLeftToTheNextPass) {
    // Status 0 keeps the source itself out of any send, so each POST below belongs to a copy.
    const ProgramModelPtr source = stored("Dance", 0, QString("12"));
    service.script("POST", "/api/v1/programs/", FakeReply::serviceError(400, 12, "Refused"));
    // The third argument forces the upload at once. With no title given, the copy is named after
    // its source: "Dance" becomes "Copy of Dance", which the query below relies on.
    QFuture<ProgramModelPtr> refused = manager->duplicateProgram(source, std::nullopt, true, nullptr);
    EXPECT_TRUE(failureOf(refused));
    const StoreResults copies = store().objects(programModelClassName, "title == %@", {"Copy of Dance"});
    // The copy was stored before its upload was tried, so the refusal fails the future but does
    // not take the copy away. It waits at 1.
    ASSERT_EQ(copies.count(), 1);
    EXPECT_EQ(copies.at(0)->value("databaseStatus").toLongLong(), qint64(ProgramDatabaseStatus::Changed));

    service.script("POST", "/api/v1/programs/", programReply("88"));
    // The callback holds a reference to this vector, so the vector must outlive the upload.
    // valueOf waits for the result before the scope goes on.
    std::vector<double> progress;
    const ProgramModelPtr uploaded =
        valueOf(manager->duplicateProgram(source, QString("Mine"), true, [&](double fraction) { progress.push_back(fraction); }));
    ASSERT_TRUE(uploaded);
    EXPECT_EQ(uploaded->title(), "Mine");
    EXPECT_EQ(uploaded->identifier(), "88");
    EXPECT_EQ(uploaded->programFile()->identifier(), "88");
    EXPECT_EQ(uploaded->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_FALSE(progress.empty());
    // Exactly one entry: the refused upload announced no identifier, and the second forced copy
    // did not take the first, still waiting one along with it.
    EXPECT_EQ(newIdentifiers, QStringList{"88"});
}

// A copy made for media chosen for it (a recording) carries that media, never the original's, and
// keeps it when its upload fails: the next pass sends the copy with it.
TEST_F(ProgramSyncTest, ACopyTakesTheMediaChosenForItAndKeepsItWhenItsUploadFails) {
    const ProgramModelPtr source = stored("Dance", 0, QString("12"));
    const QString original = folder.filePath("original.png");
    const QString recorded = folder.filePath("recorded.png");
    // Two real image files at different paths, so that the path held in assetId later tells which
    // of the two was taken.
    for (const QString& path : {original, recorded}) ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(path, "PNG"));
    // The source gets both kinds of media: a stored record pointing to the original picture, and
    // on the next line a choice held in memory pointing to the recording. The copy must prefer the
    // latter.
    store().write([&] { source->setLocalMedia(LocalMediaInfoModel::initWithPath(QString(), original, PHAssetInfo::Image)); });
    source->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), recorded, PHAssetInfo::Image));
    service.script("POST", "/api/v1/programs/", FakeReply::serviceError(500, 0, "Down"));

    EXPECT_TRUE(failureOf(manager->duplicateProgram(source, QString("Copy of Dance"), true, nullptr)));
    const auto copy = std::dynamic_pointer_cast<ProgramModel>(store().objects(programModelClassName, "title == %@", {"Copy of Dance"}).at(0));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    // The choice made in memory has become a stored record on the copy. That is what lets a later
    // pass find the recording after the failed upload.
    ASSERT_TRUE(copy->localMedia());
    EXPECT_EQ(copy->localMedia()->assetId(), recorded);
    // Copying must not write the choice back to the source, whose stored record still points to
    // the original picture.
    ASSERT_TRUE(source->localMedia());
    EXPECT_EQ(source->localMedia()->assetId(), original);
}

TEST_F(ProgramSyncTest, ACopyOfAProgramWithoutItsFileDownloadsTheText) {
    auto sample = ProgramModel::initWithTitle("Sample", 2, false);
    // Without a file there is no text to copy, so the manager has to fetch it from the address set
    // by setProgram below. The sample itself is not put in the store here.
    sample->setProgramFile(nullptr);
    sample->setIdentifier("s-1");
    sample->setProgram(at("files/s-1.lab"));
    const QJsonObject lab{{"identifier", "s-1"}, {"name", "Sample"}, {"data", "fetched();"}, {"program_type", "text"}};
    service.script("GET", "/files/s-1.lab", FakeReply::raw(200, "application/json", QJsonDocument(lab).toJson()));
    const ProgramModelPtr copy = valueOf(manager->duplicateProgram(sample, std::nullopt));
    ASSERT_TRUE(copy);
    // The text is the "data" field of the downloaded JSON, not the whole body.
    EXPECT_EQ(copy->programFile()->data(), "fetched();");

    service.script("GET", "/files/s-1.lab", FakeReply::serviceError(404, 0, "Gone"));
    // Cleared again, so the second copy has to download whatever the first one may have left on
    // the sample.
    sample->setProgramFile(nullptr);
    // Counted before the attempt: a failed download must leave no half-made copy without its text
    // in the store.
    const qsizetype before = store().objects(programModelClassName).count();
    EXPECT_TRUE(failureOf(manager->duplicateProgram(sample, QString("Again"))));
    EXPECT_EQ(store().objects(programModelClassName).count(), before);
}

// Forced: uploaded at once; with media: updated at once; else the pass sends it (as an update,
// since the service knows it).
TEST_F(ProgramSyncTest, SavedDetailsAreSentAsForcedOrAsTheirMediaNeed) {
    const QString picture = folder.filePath("picture.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    service.script("POST", "/api/v1/programs/", programReply("700"));
    // Forced outranks media: the last row has both and still expects a POST. The first row expects
    // its PATCH from the pass, the second from the save itself.
    const struct {
        bool forced;
        bool media;
        const char* request;
    } rows[] = {{false, false, "PATCH"}, {false, true, "PATCH"}, {true, false, "POST"}, {true, true, "POST"}};
    int n = 0;
    for (const auto& row : rows) {
        // Gives 40, 41, 42 and 43, so each row has its own program and its own scripted paths.
        const QString identifier = QString::number(40 + n++);
        service.script("PATCH", "/api/v1/programs/" + identifier + "/", programReply(identifier));
        service.script("GET", "/api/v1/programs/" + identifier + "/", programReply(identifier, {{"modified_date", serviceDate(9)}}));
        service.clearRequests();
        const ProgramModelPtr held = stored("Saved " + identifier, 0, identifier);
        // The edit is a separate object with just a local id, a title and perhaps media. The
        // shared local id is what ties it to the stored record.
        auto edited = std::make_shared<ProgramModel>();
        edited->setLocalId(held->localId());
        edited->setTitle("Edited " + identifier);
        if (row.media) edited->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), picture, PHAssetInfo::Image));
        const ProgramModelPtr saved = valueOf(manager->saveProgram(edited, nullptr, row.forced));
        if (!row.forced && !row.media) runPass();
        // The pass looks at the service's copy first.
        const qsizetype fetched = !row.forced && !row.media ? 1 : 0;
        // For the first row 1 + 1 = 2 requests, GET then PATCH; for the others 1 + 0 = 1. A send
        // both at once and by the pass would break the count.
        ASSERT_EQ(service.requests().size(), 1 + fetched) << row.request;
        EXPECT_EQ(service.requests().last().method, row.request);
        EXPECT_EQ(held->title(), "Edited " + identifier);
        EXPECT_EQ(held->databaseStatus(), qint64(ProgramDatabaseStatus::InSync)) << row.forced << row.media;
        // Compares pointers: the save hands back the record already in the store, not the object
        // that carried the edit.
        EXPECT_EQ(saved, held);
    }
}

// The edit and its media are stored before the send, so a failed upload or update loses nothing.
TEST_F(ProgramSyncTest, SavedMediaAreKeptWhenTheirSendFails) {
    const ProgramModelPtr held = stored("Clip", 0, QString("31"));
    const QString picture = folder.filePath("picture.png");
    ASSERT_TRUE(QImage(4, 4, QImage::Format_RGB32).save(picture));
    auto edited = std::make_shared<ProgramModel>();
    edited->setLocalId(held->localId());
    edited->setTitle("Clip with picture");
    edited->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), picture, PHAssetInfo::Image));
    service.script("POST", "/api/v1/programs/", FakeReply::serviceError(400, 12, "Refused"));
    service.script("PATCH", "/api/v1/programs/31/", FakeReply::serviceError(400, 12, "Refused"));

    // The same edit is saved twice. Unforced, its media make it go at once as a PATCH; forced, it
    // goes as a POST. Both are refused, and the second save must also cope with a program that
    // already waits at 1.
    for (const bool forced : {false, true}) {
        EXPECT_TRUE(failureOf(manager->saveProgram(edited, nullptr, forced))) << forced;
        EXPECT_EQ(held->title(), "Clip with picture");
        ASSERT_TRUE(held->localMedia());
        EXPECT_EQ(held->localMedia()->assetId(), picture);
        EXPECT_EQ(held->databaseStatus(), qint64(ProgramDatabaseStatus::Changed)) << forced;
    }
    EXPECT_EQ(sent(), (QStringList{"PATCH /api/v1/programs/31/", "POST /api/v1/programs/"}));
    const RecordedRequest& upload = service.requests().last();
    const auto media = std::find_if(upload.parts.begin(), upload.parts.end(), [](const RecordedPart& part) { return part.name == "media"; });
    ASSERT_NE(media, upload.parts.end());
    // The chosen picture is a PNG file, yet the part is declared as JPEG.
    EXPECT_EQ(media->contentType, "image/jpeg");
}

TEST_F(ProgramSyncTest, AnActivitysProgramIsUploadedThenAttachedAfterTheEarlierOneIsTakenOff) {
    const ProgramModelPtr earlier = stored("Earlier", 0, QString("old-5"));
    auto challenge = std::make_shared<ChallengeModel>();
    challenge->setIdentifier("c9");
    // A local id different from the identifier marks a challenge the service knows. Were they
    // equal, the program would wait for the challenge to be sent first.
    challenge->setLocalId("made-here");
    challenge->setProgramIdentifier("old-5");
    store().write([&] { store().addOrUpdate(challenge); });
    service.script("DELETE", "/api/v1/challenges/c9/add_program/old-5/", FakeReply::raw(204, "", ""));
    service.script("POST", "/api/v1/programs/", programReply("501"));
    service.script("POST", "/api/v1/challenges/c9/add_program/501/", FakeReply::json(QJsonObject{}));

    auto file = ProgramFileModel::initWithType(0);
    file->setIdentifier("0C6F7E4A-8E61-4C0B-9C3B-0D6A1E0F5B11");
    file->setName("Maze");
    file->setData("maze();");
    // Ties the file to the challenge, which is how the manager finds the earlier program "old-5"
    // to take off.
    file->setChallengeId("c9");
    ASSERT_FALSE(manager->canvasDidUpdateProgramFile(file));
    // The call returns before the requests have been made. Each round runs the queued work, until
    // the three expected requests have arrived.
    spinUntil([&] {
        queue.runUntilIdle();
        return service.requests().size() >= 3;
    });

    // The order matters at both ends: the earlier program comes off first, and the attachment must
    // follow the upload because its path contains the identifier "501" that the upload's answer
    // brings.
    EXPECT_EQ(sent(), (QStringList{"DELETE /api/v1/challenges/c9/add_program/old-5/", "POST /api/v1/programs/",
                                   "POST /api/v1/challenges/c9/add_program/501/"}));
    const auto attached = store().objectForPrimaryKey<ChallengeModel>(QString("c9"));
    EXPECT_EQ(attached->programIdentifier(), "501");
}

// Offline, saves, copies, imports and deletes are kept and wait; the next pass sends them all.
TEST_F(ProgramSyncTest, OfflineChangesWaitForTheNextPass) {
    const ProgramModelPtr source = stored("Source", 0, QString("20"));
    const ProgramModelPtr doomed = stored("Doomed", 0, QString("21"));
    reachability.reachable = false;
    const ProgramModelPtr copy = valueOf(manager->duplicateProgram(source, QString("Copied")));
    ProgramModelPtr imported = ProgramModel::initWithTitle("Imported", 0, false);
    // The future is already finished on return, so an offline import or delete does not keep its
    // caller waiting for a connection.
    EXPECT_TRUE(manager->importProgram(imported).isFinished());
    EXPECT_TRUE(manager->deleteProgram(doomed).isFinished());
    ProgramModelPtr created = valueOf(manager->createNewProgramWithTitle("Created", 1, {}, false, false));
    // Pending events and queued work are run before the check, so a send that was merely postponed
    // would show up in the request list.
    QCoreApplication::processEvents();
    queue.runUntilIdle();
    EXPECT_TRUE(service.requests().isEmpty());
    for (const ProgramModelPtr& waiting : {copy, imported, created})
        EXPECT_EQ(waiting->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    // The record stays, marked 2, because the service still holds program 21 and has to be told.
    // Removing it now would lose that knowledge.
    EXPECT_EQ(doomed->databaseStatus(), qint64(ProgramDatabaseStatus::Deleted));

    reachability.reachable = true;
    int next = 0;
    // A handler instead of a fixed reply, because the three uploads need different identifiers:
    // 600, 601 and 602. It uses `next` by reference, which lives until the test ends.
    service.route("POST", "/api/v1/programs/", [&](const RecordedRequest&) { return programReply(QString::number(600 + next++)); });
    service.script("DELETE", "/api/v1/programs/21/", FakeReply::raw(204, "", ""));
    runPass();
    EXPECT_EQ(service.count("POST", "/api/v1/programs/"), 3);
    EXPECT_EQ(service.count("DELETE", "/api/v1/programs/21/"), 1);
    for (const ProgramModelPtr& sentOne : {copy, imported, created})
        EXPECT_EQ(sentOne->databaseStatus(), qint64(ProgramDatabaseStatus::InSync));
    EXPECT_TRUE(doomed->isInvalidated());
}

// An identifier from outside (an imported file) stays one segment of the path.
TEST_F(ProgramSyncTest, IdentifiersStayOnePathSegment) {
    // Status 2 makes the pass send a DELETE, which puts the identifier into the path.
    stored("Odd", 2, QString("../users/7"));
    runPass();
    ASSERT_EQ(service.requests().size(), 1);
    // Each slash becomes %2F. Unescaped, the path would read /api/v1/programs/../users/7/, which
    // resolves to /api/v1/users/7/, so the DELETE would address something other than a program.
    EXPECT_EQ(service.requests().first().encodedPath, "/api/v1/programs/..%2Fusers%2F7/");
}

}  // namespace
}  // namespace kuldar::test
