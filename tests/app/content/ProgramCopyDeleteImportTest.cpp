// Unique titles, copies, deletions, imports and local saves of programs, on the store alone.
#include "tests/app/content/ProgramsFixture.h"

#include "app/content/records/LocalMediaInfoModel.h"
#include "app/content/records/PHAssetInfo.h"
#include "app/content/records/SampleProgramModel.h"

namespace kuldar::test {
namespace {

// Works through the content manager on stored programs. pendingUploadPasses counts the upload
// passes asked for, which is how the tests tell a change to be sent from a purely local one.
class ProgramCopyDeleteImportTest : public ProgramsFixture {
protected:
    // The program is already in the store, so its media is set inside a write transaction.
    void attachMedia(const ProgramModelPtr& program) {
        write([&] { program->setLocalMedia(LocalMediaInfoModel::initWithPath("/clips/a.mp4", "/clips/a.mp4", 2)); });
    }
};

// A title is limited to 200 characters, number included, and a number is added only when a program
// not marked as deleted has the title.
TEST_F(ProgramCopyDeleteImportTest, UniqueNames) {
    storedProgram("Robot");
    storedProgram("Robot (1)");
    storedProgram("Gone", qint64(ProgramDatabaseStatus::Deleted));
    const QString long250(250, QLatin1Char('x'));
    // This takes the title that 250 x are first cut to. " (1)" needs four characters, so the next
    // try keeps 196 x and is again 200 long.
    storedProgram(long250.left(200));
    const struct {
        QString name;
        QString expected;
    } rows[] = {
        {"Robot", "Robot (2)"},           // taken twice
        {"Gone", "Gone"},                 // only a program deleted here has it
        {"robot", "robot"},               // letter case counts
        {long250, QString(196, 'x') + " (1)"},  // cut before the number, never to a title taken
        {QString(200, 'y'), QString(200, 'y')},
        {QString(201, 'y'), QString(200, 'y')},
    };
    // Nothing is stored between the rows, so each is answered from the same set of titles and
    // their order does not matter.
    for (const auto& row : rows) EXPECT_EQ(manager->uniqueNameForName(row.name), row.expected) << row.name.left(20).toStdString();
    // With the numbered title taken too, the number rises while the 196 x stay.
    storedProgram(QString(196, 'x') + " (1)");
    EXPECT_EQ(manager->uniqueNameForName(long250), QString(196, 'x') + " (2)") << "a second copy of a long title";
}

// Makes four copies of one program and checks which values pass to the copy, which are reset and
// which are made new.
TEST_F(ProgramCopyDeleteImportTest, CopiesAreNamedUniqueAndWaitToBeSent) {
    const ProgramModelPtr dance = storedProgram("Dance", 0, 1);
    // Occupies the title used for a blank name, so the third copy has to become "Untitled Program
    // (1)".
    storedProgram("Untitled Program");
    // Public state, favourites and challenge must not reach a copy, whereas description and robots
    // must.
    write([&] {
        dance->setIsPublic(true);
        dance->setFavoriteCount(12);
        dance->setChallengeId("c1");
        dance->setContentDescription("Moves");
        dance->setRobots({robot(2)});
    });
    attachMedia(dance);
    // The rows build on each other: the first copy stays in the store, so the second one without a
    // name gets the number.
    const struct {
        std::optional<QString> name;
        QString expected;
    } rows[] = {
        {std::nullopt, "Copy of Dance"},
        {std::nullopt, "Copy of Dance (1)"},
        {QString(" \t\n"), "Untitled Program (1)"},
        {QString("  Mine  "), "Mine"},
    };
    for (const auto& row : rows) {
        const ProgramModelPtr copy = valueOf(manager->duplicateProgram(dance, row.name));
        ASSERT_TRUE(copy) << row.expected.toStdString();
        EXPECT_EQ(copy->title(), row.expected);
        // The title is held twice, by the program and by its file, and both must carry the unique
        // name.
        EXPECT_EQ(copy->programFile()->name(), row.expected);
        // Both keys are new. A shared local id would make the store update the source instead of
        // adding a program.
        EXPECT_NE(copy->localId(), dance->localId());
        EXPECT_NE(copy->identifier(), dance->identifier());
        EXPECT_EQ(copy->programFile()->identifier(), copy->identifier());
        EXPECT_EQ(copy->programFile()->data(), "code of Dance");
        EXPECT_EQ(copy->programFile()->programDescription(), "Moves");
        EXPECT_EQ(copy->programFile()->programTypeValue(), 1);
        EXPECT_EQ(copy->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
        EXPECT_FALSE(copy->isPublic());
        EXPECT_EQ(copy->favoriteCount(), 0);
        EXPECT_FALSE(copy->challengeId());
        EXPECT_EQ(copy->contentType(), ProgramModel::ContentTypeUser);
        ASSERT_TRUE(copy->localMedia());
        // The copy gets a media record of its own that points to the same clip, so removing one
        // record does not take the other's.
        EXPECT_NE(copy->localMedia(), dance->localMedia());
        EXPECT_EQ(copy->localMedia()->path(), "/clips/a.mp4");
        EXPECT_EQ(copy->robots().size(), 1);
    }
    // One pass per copy.
    EXPECT_EQ(manager->pendingUploadPasses, 4);
    // The source is untouched.
    EXPECT_EQ(dance->title(), "Dance");
    EXPECT_TRUE(dance->isPublic());
}

// The source is a sample record with its own class in the store; the copy must be an ordinary
// program, and the sample must remain.
TEST_F(ProgramCopyDeleteImportTest, ACopyOfASampleProgramIsAProgramOfTheUsers) {
    auto sample = std::make_shared<SampleProgramModel>();
    sample->setLocalId("sample-local");
    sample->setIdentifier("sample-1");
    sample->setTitle("Spin");
    sample->setContentType(ProgramModel::ContentTypeSample);
    auto file = ProgramFileModel::initWithType(0);
    // The file shares the sample's local id, as the files of ordinary programs do.
    file->setLocalId("sample-local");
    file->setData("spin();");
    sample->setProgramFile(file);
    write([&] { store().addOrUpdate(sample); });

    const ProgramModelPtr copy = valueOf(manager->duplicateProgram(sample, std::nullopt));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->objectSchema().className, programModelClassName);
    // Looks the copy up by title to show that the returned object is the stored one.
    EXPECT_EQ(programTitled("Copy of Spin"), copy);
    EXPECT_EQ(copy->contentType(), ProgramModel::ContentTypeUser);
    EXPECT_EQ(copy->programFile()->data(), "spin();");
    EXPECT_EQ(store().objects("SampleProgramModel").count(), 1);
}

// A robot deleted from the store meanwhile cannot be written again: the store refuses the copy
// midway, and the transaction takes back what it had written of it.
TEST_F(ProgramCopyDeleteImportTest, ACopyTheStoreRefusesMidwayLeavesNothing) {
    const auto gone = storedRobot(6);
    write([&] { store().deleteObject(gone); });
    auto source = ProgramModel::initWithTitle("Broken", 0, false);
    source->programFile()->setData("x();");
    // The valid robot comes first, so the copy is already under way when the deleted one is
    // reached.
    source->setRobots({storedRobot(1), gone});
    // This untouched program brings one file and one media record, which account for the counts of
    // one below. Anything left of the failed copy would raise them.
    attachMedia(storedProgram("Other"));
    QFuture<ProgramModelPtr> copy = manager->duplicateProgram(source, std::nullopt);
    waitFor(copy);
    // waitForFinished throws the exception held by the future, so this checks the error type as
    // well as the failure.
    EXPECT_THROW(copy.waitForFinished(), Error);
    EXPECT_EQ(titles(), QStringList{"Other"});
    EXPECT_EQ(store().objects("ProgramFileModel").count(), 1);
    EXPECT_EQ(store().objects("LocalMediaInfoModel").count(), 1);
    EXPECT_EQ(manager->pendingUploadPasses, 0);
}

// Signed out, a program found by its local id is removed outright together with its file and
// media, and no pass is requested.
TEST_F(ProgramCopyDeleteImportTest, DeletingSignedOutRemovesAtOnceWithTheFileAndMedia) {
    const ProgramModelPtr gone = storedProgram("Gone");
    attachMedia(gone);
    // Read before the deletion, because the program cannot be asked for its file afterwards.
    const QString fileKey = *gone->programFile()->localId();
    waitFor(manager->deleteProgram(gone));
    EXPECT_FALSE(programTitled("Gone"));
    EXPECT_EQ(store().objects("LocalMediaInfoModel").count(), 0);
    EXPECT_FALSE(store().objectForPrimaryKey("ProgramFileModel", fileKey));
    EXPECT_EQ(manager->pendingUploadPasses, 0);

    // Found only by its identifier (another local id), it is marked, signed out too.
    const ProgramModelPtr elsewhere = storedProgram("Elsewhere");
    // A separate object that is not in the store and shares just the identifier with the stored
    // program.
    auto asKnown = std::make_shared<ProgramModel>();
    asKnown->setLocalId("not-here");
    asKnown->setIdentifier(elsewhere->identifier());
    waitFor(manager->deleteProgram(asKnown));
    EXPECT_EQ(elsewhere->databaseStatus(), qint64(ProgramDatabaseStatus::Deleted));
    EXPECT_EQ(manager->pendingUploadPasses, 1);
}

// Signed in, the record has to stay, marked as deleted, so that the requested pass can still tell
// the service.
TEST_F(ProgramCopyDeleteImportTest, DeletingSignedInMarksForThePass) {
    accounts.loggedIn = true;
    const ProgramModelPtr marked = storedProgram("Marked");
    waitFor(manager->deleteProgram(marked));
    EXPECT_EQ(marked->databaseStatus(), qint64(ProgramDatabaseStatus::Deleted));
    EXPECT_EQ(manager->pendingUploadPasses, 1);
    // A program deleted here no longer takes a name.
    EXPECT_EQ(manager->uniqueNameForName("Marked"), "Marked");
}

// Runs the same deletion signed out and signed in. In both rounds three programs cost one commit.
TEST_F(ProgramCopyDeleteImportTest, SeveralDeletesAreOneTransactionBetweenTwoPasses) {
    for (const bool signedIn : {false, true}) {
        accounts.loggedIn = signedIn;
        // Both counters run on through a test, so they are reset for the second round.
        manager->pendingUploadPasses = 0;
        manager->passesInTransaction = 0;
        QList<ProgramModelPtr> programs;
        // The round is part of the title, so programs still marked from one round are not confused
        // with the next.
        for (int i = 0; i < 3; ++i) programs << storedProgram(QString("P%1 %2").arg(i).arg(signedIn));
        int commits = 0;
        // Connected after the programs are stored, so their commits are not counted, and
        // disconnected before the local counter goes out of scope.
        const auto connection = QObject::connect(&store(), &ObjectStore::didCommit, [&] { ++commits; });
        waitFor(manager->deletePrograms(programs));
        QObject::disconnect(connection);
        // Three separate transactions would give 3 here.
        EXPECT_EQ(commits, 1) << signedIn;
        // Before and after, and signed in one per program from inside the transaction.
        EXPECT_EQ(manager->pendingUploadPasses, signedIn ? 5 : 2);
        // Signed in, 2 passes around the transaction and 3 within it make the 5 above; signed out,
        // just the outer 2 remain.
        EXPECT_EQ(manager->passesInTransaction, signedIn ? 3 : 0);
        for (const ProgramModelPtr& program : programs)
            EXPECT_TRUE(signedIn ? program->databaseStatus() == qint64(ProgramDatabaseStatus::Deleted) : program->isInvalidated());
    }
}

// The imported object itself becomes the stored record, so its new title and status can be read
// from it directly.
TEST_F(ProgramCopyDeleteImportTest, ImportingTakesAUniqueTitleAndWaitsToBeSent) {
    storedProgram("Lesson");
    ProgramModelPtr imported = ProgramModel::initWithTitle("Lesson", 2, false);
    waitFor(manager->importProgram(imported));
    EXPECT_TRUE(imported->store());
    EXPECT_EQ(imported->title(), "Lesson (1)");
    EXPECT_EQ(imported->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(manager->pendingUploadPasses, 1);
}

// The edited program is a loose object that names the stored one by local id. Its values are
// written onto the stored program, which is also what comes back.
TEST_F(ProgramCopyDeleteImportTest, SavingLocallyTrimsTheTitleOntoProgramAndFile) {
    const ProgramModelPtr held = storedProgram("Before");
    attachMedia(held);
    // Robot 2 is stored beforehand and robot 8 is not, so the list mixes a known robot with a new
    // one.
    const auto two = storedRobot(2);
    auto edited = std::make_shared<ProgramModel>();
    edited->setLocalId(held->localId());
    edited->setTitle("  After \n");
    edited->setContentDescription("Said");
    edited->setRobots({robot(2), robot(8)});
    edited->setAssetInfo(std::make_shared<PHAssetInfo>(QUrl(), "/photos/new.jpg", PHAssetInfo::Image));

    EXPECT_EQ(manager->saveLocalProgram(*edited), held);
    EXPECT_EQ(held->title(), "After");
    EXPECT_EQ(held->programFile()->name(), "After");
    EXPECT_EQ(held->contentDescription(), "Said");
    EXPECT_EQ(held->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(held->robots().size(), 2);
    // Same object, not an equal one: the stored robot is reused instead of being written a second
    // time.
    EXPECT_EQ(held->robots().at(0), two);
    ASSERT_TRUE(held->localMedia());
    EXPECT_EQ(held->localMedia()->assetId(), "/photos/new.jpg");
    // The new photo replaces the clip attached earlier. A count of 2 would mean that the old media
    // record was left behind.
    EXPECT_EQ(store().objects("LocalMediaInfoModel").count(), 1);
    // The program is marked as changed, but a local save requests no pass by itself.
    EXPECT_EQ(manager->pendingUploadPasses, 0);

    // A local id that the store does not know gives null; nothing is created for it.
    edited->setLocalId("nobody");
    EXPECT_FALSE(manager->saveLocalProgram(*edited));
}

}  // namespace
}  // namespace kuldar::test
