// The canvas tutorial among the samples and the learner's first program, from the shipped file.
#include "tests/app/content/ProgramsFixture.h"

#include "app/content/records/SampleProgramModel.h"
#include "app/content/ProgramSending.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "tests/support/OtherSqliteProgram.h"

namespace kuldar::test {
namespace {

class BuiltInProgramsTest : public ProgramsFixture {
protected:
    qsizetype count(const QString& className) { return store().objects(className).count(); }
    // Waits for the future before taking its result. A failed future would throw from result(), so
    // the test that expects a failure waits on its own future instead.
    ProgramModelPtr firstProgram(const QString& name, int robotType) {
        QFuture<ProgramModelPtr> made = manager->createTutorialProgramWithName(name, robotType);
        waitFor(made);
        return made.result();
    }
    static QList<qint64> robotIdentifiers(const ProgramModel& program) {
        QList<qint64> identifiers;
        // A robot without an identifier becomes -1, which shows up as a mismatch in the list
        // instead of ending the test on an empty optional.
        for (const auto& robot : program.robots()) identifiers << robot->identifier().value_or(-1);
        return identifiers;
    }
    static QList<qint64> identifiersOfTypes(const QList<int>& types) {
        QList<qint64> identifiers;
        // Turns robot types into the identifiers a program stores, so the expectations can be
        // written as types. Both the dictionary entry and its identifier are dereferenced
        // unchecked: use only types the dictionary knows.
        for (int type : types) identifiers << *RobotTypeDictionary::robotTypeDictionaryForType(type)->identifier();
        return identifiers;
    }
};

TEST_F(BuiltInProgramsTest, TheTutorialIsOneFeaturedSampleThatSortsAsTheNewest) {
    manager->applyDefaultProgram();
    // The second call must find the sample under its fixed key, "tutorial", and leave one record,
    // not two.
    manager->applyDefaultProgram();
    ASSERT_EQ(count("SampleProgramModel"), 1);
    const auto tutorial = SampleProgramModel::programFromIdentifier("tutorial");
    ASSERT_TRUE(tutorial);
    EXPECT_EQ(tutorial->localId(), "tutorial");
    EXPECT_EQ(tutorial->title(), "Blocks Canvas Tutorial");
    EXPECT_EQ(tutorial->contentDescription(), "Blocks Canvas Tutorial");
    // The date lies more than a thousand years ahead, so no program saved by a user sorts as
    // newer.
    EXPECT_GT(tutorial->modifiedDate(), QDateTime::currentDateTimeUtc().addYears(1000));
    EXPECT_EQ(tutorial->rank(), -1);
    EXPECT_TRUE(tutorial->featured());
    EXPECT_EQ(tutorial->creator(), "Kuldar Quev");
    EXPECT_EQ(tutorial->displayName(), "Kuldar Quev");
    EXPECT_EQ(tutorial->contentType(), ProgramModel::ContentTypeSample);
    EXPECT_EQ(tutorial->programType(), "block");
    EXPECT_TRUE(manager->isTutorialProgram(*tutorial));
    const ProgramFileModelPtr file = tutorial->programFile();
    ASSERT_TRUE(file);
    EXPECT_EQ(file->localId(), "tutorial");
    EXPECT_EQ(file->identifier(), "tutorial");
    EXPECT_EQ(file->name(), "Blocks Canvas Tutorial");
    EXPECT_EQ(file->programType(), "block");
    EXPECT_TRUE(file->data().value_or("").contains("kq_on_start"));
    EXPECT_EQ(count("ProgramModel"), 0) << "the tutorial is no program of the user's";

    // Sign-out spares it.
    manager->clearData();
    EXPECT_EQ(count("SampleProgramModel"), 1);
}

// While another program writes the store, the tutorial waits for it, without holding the main
// thread up, and is stored once it is free.
TEST_F(BuiltInProgramsTest, TheTutorialWaitsForAStoreAnotherProgramWrites) {
    auto other = std::make_unique<OtherSqliteProgram>(storePath(), false);
    manager->applyDefaultProgram();
    // Three retry intervals pass while the store is still held. Nothing may be stored yet, and the
    // waiting work must not give up either, or the single interval after the release would find
    // nothing left to do.
    queue.advance(ContentManager::busyStoreRetry * 3);
    EXPECT_EQ(count("SampleProgramModel"), 0);
    other.reset();
    queue.advance(ContentManager::busyStoreRetry);
    EXPECT_EQ(count("SampleProgramModel"), 1);
    EXPECT_TRUE(SampleProgramModel::programFromIdentifier("tutorial"));
}

TEST_F(BuiltInProgramsTest, TheFirstProgramListsTheRobotsWithTheChosenOneLast) {
    // The usual order is 9, 10, 8, 4. The chosen type moves to the end and the others keep their
    // order, so 8 gives 9, 10, 4, 8. Type 4 is already last, and type 1 is not in the list, so
    // both leave the order as it is.
    const struct {
        int chosen;
        QList<int> expected;
    } cases[] = {
        {8, {9, 10, 4, 8}},
        {9, {10, 8, 4, 9}},
        {4, {9, 10, 8, 4}},
        {1, {9, 10, 8, 4}},
    };
    for (const auto& c : cases) {
        const ProgramModelPtr program = firstProgram("Mine", c.chosen);
        ASSERT_TRUE(program);
        EXPECT_EQ(robotIdentifiers(*program), identifiersOfTypes(c.expected)) << "chosen " << c.chosen;
    }
    EXPECT_EQ(count("ProgramModel"), 1) << "its key is fixed: a new one replaces the earlier";
}

TEST_F(BuiltInProgramsTest, TheFirstProgramKeepsItsTrimmedNameAndWaitsToBeSent) {
    // Both names are taken beforehand, so the test shows where a name is made unique: a typed one
    // is kept even as a duplicate, the fallback is numbered.
    storedProgram("Robot Dance");
    storedProgram("Untitled Program");
    const ProgramModelPtr program = firstProgram("  Robot Dance\t", 8);
    EXPECT_EQ(program->title(), "Robot Dance") << "not made unique";
    EXPECT_EQ(program->localId(), "firstProgram");
    EXPECT_EQ(program->identifier(), "firstProgram");
    EXPECT_TRUE(manager->isFirstProgram(*program));
    EXPECT_EQ(program->databaseStatus(), qint64(ProgramDatabaseStatus::Changed));
    EXPECT_EQ(program->programType(), std::nullopt) << "its own canvas stays unset";
    EXPECT_EQ(program->creator(), "Kuldar Quev");
    EXPECT_EQ(program->contentDescription(), "Robot Dance");
    ASSERT_TRUE(program->programFile());
    EXPECT_EQ(program->programFile()->localId(), "firstProgram");
    EXPECT_EQ(program->programFile()->name(), "Robot Dance");
    EXPECT_EQ(program->programFile()->programDescription(), "Robot Dance");
    EXPECT_EQ(manager->pendingUploadPasses, 0) << "it is not sent here";
    EXPECT_TRUE(ProgramSending::isLocalIdentifier(program->identifier())) << "the pass uploads it as new, never PATCHes it";

    // A name of nothing but white space is empty once trimmed, so the fallback "Untitled Program"
    // is used. That title is already stored, hence the (1).
    EXPECT_EQ(firstProgram(" \n ", 8)->title(), "Untitled Program (1)");
}

TEST_F(BuiltInProgramsTest, WithoutTheShippedFileNothingIsStoredAndTheFirstProgramFails) {
    // The fixture's own manager and the default store go first, so the manager built below is the
    // only one at work.
    manager.reset();
    ObjectStore::setDefaultStore(nullptr);
    ContentManager::Setup broken = setup();
    // The folder does not exist either, so the file cannot be opened; everything else in the setup
    // stays as the fixture gives it.
    broken.tutorialFile = path("missing/Tutorial.lab");
    auto withoutFile = std::make_unique<CountingContentManager>(broken);
    withoutFile->applyDefaultProgram();
    EXPECT_EQ(withoutFile->store()->objects("SampleProgramModel").count(), 0);
    QFuture<ProgramModelPtr> made = withoutFile->createTutorialProgramWithName("Mine", 8);
    waitFor(made);
    try {
        // waitFor only lets the future finish; this call throws the error it holds. Reaching the
        // next line means the program was made after all. An exception of another type is not
        // caught here and fails the test by itself.
        made.waitForFinished();
        ADD_FAILURE() << "the first program was made without its file";
    } catch (const Error& error) {
        EXPECT_EQ(error.domain(), ContentManager::errorDomain);
        EXPECT_EQ(error.code(), ContentManager::BuiltInProgramMissing);
        EXPECT_FALSE(error.message().isEmpty());
    }
    // The failure leaves no half-made program behind.
    EXPECT_EQ(withoutFile->store()->objects("ProgramModel").count(), 0);
}

}  // namespace
}  // namespace kuldar::test
