// New programs, edited details and the robots of a program, on the store alone (signed out or
// offline: nothing is sent, everything waits with status 1).
#include "tests/app/content/ProgramsFixture.h"


namespace kuldar::test {
namespace {

// Checks how programs are named, matched with stored records and marked for sending, with the
// store as the only witness. The manager's count of requested passes shows whether a change asked
// to be sent; no service answers here. The helper turns a robot list into its identifiers in
// order, with -1 for a robot that has none.
class ProgramSavingTest : public ProgramsFixture {
protected:
    static QList<qint64> identifiers(const RobotModelList& robots) {
        QList<qint64> found;
        for (const auto& each : robots) found << each->identifier().value_or(-1);
        return found;
    }
};

TEST_F(ProgramSavingTest, RobotListsPreferTheStoredRecordsAndMergeWithoutRepeats) {
    const auto two = storedRobot(2);
    const auto three = storedRobot(3);
    // Robot 2 has a stored record and comes back as that very object; 7 has none and is returned
    // without a store.
    const RobotModelList found = manager->robotsFromRobotArray({robot(2), robot(7)});
    EXPECT_EQ(found.at(0), two);
    EXPECT_FALSE(found.at(1)->store());

    auto program = std::make_shared<ProgramModel>();
    program->setRobots({storedRobot(1), robot(2)});
    auto file = ProgramFileModel::init();
    file->setRobots({robot(2), robot(3)});
    // The program's robots come first and the file's follow: {1, 2} and {2, 3} give {1, 2, 3},
    // with the shared 2 listed once.
    EXPECT_EQ(identifiers(manager->syncRobotsForProgram(*program, *file)), (QList<qint64>{1, 2, 3}));
    // A program made from a file goes the same way.
    auto fromFile = ProgramFileModel::init();
    fromFile->setRobots({robot(3), robot(3)});
    const ProgramModelPtr made = ProgramModel::initWithProgramFile(fromFile);
    EXPECT_EQ(made->robots(), RobotModelList{three});
}

TEST_F(ProgramSavingTest, CreatingNamesStoresAndAsksForThePass) {
    storedProgram("Untitled Program");
    storedRobot(4);
    // A title of blanks counts as none and becomes "Untitled Program"; that name is taken, so "
    // (1)" is added, for the file as well.
    const ProgramModelPtr created = valueOf(manager->createNewProgramWithTitle(" \t ", 1, {robot(4)}, false, true));
    EXPECT_EQ(created->title(), "Untitled Program (1)");
    EXPECT_EQ(created->programFile()->name(), "Untitled Program (1)");
    EXPECT_TRUE(created->store());
    EXPECT_TRUE(created->virtualEnv());
    EXPECT_EQ(created->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(identifiers(created->robots()), QList<qint64>{4});
    EXPECT_EQ(manager->pendingUploadPasses, 1);

    // With the two flags reversed, the program is named and handed back but not stored, and the
    // count of passes stays at 1.
    const ProgramModelPtr kept = valueOf(manager->createNewProgramWithTitle("  Spin  ", 0, {}, true, false));
    EXPECT_EQ(kept->title(), "Spin");
    EXPECT_FALSE(kept->store());
    EXPECT_FALSE(programTitled("Spin"));
    EXPECT_EQ(manager->pendingUploadPasses, 1);
}

TEST_F(ProgramSavingTest, SavingDetailsWritesThemOverTheStoredProgram) {
    const ProgramModelPtr held = storedProgram("Old", 0);
    storedProgram("Untitled Program");
    auto edited = std::make_shared<ProgramModel>();
    // The edited copy is a separate object tied to the stored program only by this id. Saving
    // writes its fields into the stored record and returns that record, so references held
    // elsewhere see the change.
    edited->setLocalId(held->localId());
    edited->setTitle("\t ");
    edited->setContentDescription("New words");
    edited->setIsPublic(true);
    edited->setRobots({robot(5)});

    const ProgramModelPtr saved = valueOf(manager->saveProgram(edited, nullptr, false));
    EXPECT_EQ(saved, held);
    EXPECT_EQ(held->title(), "Untitled Program (1)");
    EXPECT_EQ(held->programFile()->name(), "Untitled Program (1)");
    EXPECT_EQ(held->contentDescription(), "New words");
    EXPECT_TRUE(held->isPublic());
    EXPECT_EQ(identifiers(held->robots()), QList<qint64>{5});
    EXPECT_EQ(held->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(manager->pendingUploadPasses, 1);

    // Found by identifier when the local id is another.
    edited->setLocalId("elsewhere");
    edited->setIdentifier(held->identifier());
    edited->setTitle("Found");
    valueOf(manager->saveProgram(edited, nullptr, false));
    EXPECT_EQ(held->title(), "Found");
}

TEST_F(ProgramSavingTest, SavingAProgramThatIsNotStoredFailsWithTheServiceErrorZero) {
    auto edited = ProgramModel::initWithTitle("Nowhere", 0, false);
    // Saving only updates: with no match by local id or identifier it fails and adds nothing to
    // the store.
    const std::optional<Error> error = failureOf(manager->saveProgram(edited, nullptr, false));
    ASSERT_TRUE(error);
    EXPECT_EQ(error->domain(), "ServerManager");
    EXPECT_EQ(error->code(), 0);
    EXPECT_EQ(store().objects(programModelClassName).count(), 0);
}

TEST_F(ProgramSavingTest, TheSendingPassWaitsForTheServiceAndASignIn) {
    storedProgram("Waits", 1);
    manager->sendPending = true;
    QFuture<void> pass = manager->resolvePendingUploads();
    // The pass is finished as soon as it is returned, without the queue being run, and the program
    // keeps its status for a later pass.
    EXPECT_TRUE(pass.isFinished());
    EXPECT_TRUE(manager->contentOperationQueue().operations().isEmpty());
    EXPECT_EQ(programTitled("Waits")->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
}

}  // namespace
}  // namespace kuldar::test
