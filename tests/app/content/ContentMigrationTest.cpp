/*
 * Checks that stores written by earlier schema versions are brought up to the current one when a
 * manager opens them. A test first seeds a store file of a chosen version and closes it, then
 * makes a manager on the same folders, which runs the migration, and reads the records back
 * through the manager's store. The version kept in the SQLite file shows whether the migration was
 * completed. A store that fails to migrate must survive unchanged under another name.
 */
#include "tests/app/content/ContentFixture.h"

#include "app/content/challenges/ChallengeModel.h"
#include "app/content/ContentSchema.h"
#include "app/content/records/ChallengeAnswerModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/content/records/RobotModelRecord.h"
#include "app/content/records/SampleProgramModel.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreRecord.h"
#include "tests/support/MessageCapture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

// Describes one plain value column of an old class. Every class below marks exactly one column as
// its key, the one records are looked up by.
RecordProperty value(const char* name, QMetaType::Type type, bool key = false) {
    return {name, RecordPropertyKind::Value, key, {}, type};
}

// The classes as a store of version 12 had them: a program's "programType" was the list it was
// on, robots were keyed by text, and there was no "contentType".
QList<RecordClassPtr> version12Classes() {
    // The tests pick classes by position, so the order matters: 0 programs, 1 sample programs, 2
    // robots, 3 challenges, 4 answers.
    return {RecordClass::declare({"ProgramModel",
                                  {value("localId", QMetaType::QString, true), value("title", QMetaType::QString),
                                   value("programType", QMetaType::LongLong), value("virtualEnv", QMetaType::Bool)}}),
            RecordClass::declare({"SampleProgramModel", {value("localId", QMetaType::QString, true), value("virtualEnv", QMetaType::Bool)}}),
            RecordClass::declare({"RobotModel", {value("identifier", QMetaType::QString, true), value("name", QMetaType::QString)}}),
            RecordClass::declare({"ChallengeModel", {value("identifier", QMetaType::QString, true), value("databaseStatus", QMetaType::LongLong)}}),
            RecordClass::declare({"ChallengeAnswerModel",
                                  {value("identifier", QMetaType::QString, true), value("databaseStatus", QMetaType::LongLong)}})};
}

class ContentMigrationTest : public ContentFixture {
protected:
    // Opens a store at `version` with `classes`, lets `fill` write in one transaction, and closes it.
    void seed(int version, const QList<RecordClassPtr>& classes, const std::function<void(ObjectStore&)>& fill) {
        // SQLite creates a missing file but not a missing folder, and no manager has run yet to
        // make this one.
        QDir().mkpath(dataFolder() + "/store");
        // Held by this function alone, so the store is closed on return and the manager made later
        // finds a finished file.
        std::unique_ptr<ObjectStore> store = ObjectStore::open({storePath(), version, classes, {}});
        store->write([&] { fill(*store); });
    }
    static RecordPtr record(const RecordClassPtr& recordClass, const QVariantMap& values) {
        // Old shapes have no C++ class with setters of their own, so the values are set by column
        // name.
        RecordPtr made = recordClass->make(recordClass);
        for (auto value = values.cbegin(); value != values.cend(); ++value) made->setValue(value.key(), value.value());
        return made;
    }
    // The current shape, filled as a store of version 29 or 30 would be.
    void seedCurrentShape(int version) {
        // Neither the challenge nor the answer is given a databaseStatus. The test counts on it
        // being 0 as stored, which lets it see whether the last step has set it to 1.
        seed(version, ContentSchema::storedClasses(), [](ObjectStore& store) {
            ProgramModelPtr program = ProgramModel::initWithTitle("Maze", 1, true);
            program->setLocalId("p1");
            program->setContentType(0);
            store.addOrUpdate(program);
            auto challenge = std::make_shared<ChallengeModel>();
            challenge->setIdentifier("c1");
            store.addOrUpdate(challenge);
            auto answer = std::make_shared<ChallengeAnswerModel>();
            answer->setIdentifier("a1");
            store.addOrUpdate(answer);
        });
    }
    // The record is used without a check, so the key must be one that is stored.
    static qint64 status(ObjectStore& store, const QString& className, const QString& key) {
        return store.objectForPrimaryKey(className, key)->value("databaseStatus").toLongLong();
    }
};

TEST_F(ContentMigrationTest, AVersion12StoreGetsAllFourSteps) {
    const QList<RecordClassPtr> old = version12Classes();
    seed(12, old, [&](ObjectStore& store) {
        // The list number moves to contentType: 0 for "mine" and 1 for "sample". Both start in the
        // virtual environment, so the step that switches it off has something to change.
        store.addOrUpdate(record(old[0], {{"localId", "mine"}, {"title", "Mine"}, {"programType", 0}, {"virtualEnv", true}}));
        store.addOrUpdate(record(old[0], {{"localId", "sample"}, {"title", "Sample"}, {"programType", 1}, {"virtualEnv", true}}));
        store.addOrUpdate(record(old[1], {{"localId", "s1"}, {"virtualEnv", true}}));
        // The text key "3" becomes the number 3, while "x" on the next line has no leading digits
        // and becomes 0. One such robot is fine, since no other claims 0.
        store.addOrUpdate(record(old[2], {{"identifier", "3"}, {"name", "Rover"}}));
        store.addOrUpdate(record(old[2], {{"identifier", "x"}, {"name", "Unknown"}}));
        // Status 0 here and 3 for the answer below must both end as 1: the step sets the value
        // whatever it was before.
        store.addOrUpdate(record(old[3], {{"identifier", "c1"}, {"databaseStatus", 0}}));
        store.addOrUpdate(record(old[4], {{"identifier", "a1"}, {"databaseStatus", 3}}));
    });

    auto manager = makeManager();
    ObjectStore* store = manager->store();
    ASSERT_NE(store, nullptr);
    auto mine = store->objectForPrimaryKey<ProgramModel>("mine");
    auto sample = store->objectForPrimaryKey<ProgramModel>("sample");
    ASSERT_TRUE(mine && sample);
    EXPECT_EQ(mine->contentType(), 0);
    EXPECT_EQ(sample->contentType(), 1);
    EXPECT_EQ(sample->programType(), std::nullopt) << "the list number is no canvas word";
    EXPECT_EQ(sample->title(), "Sample");
    EXPECT_FALSE(mine->virtualEnv());
    EXPECT_FALSE(store->objectForPrimaryKey<SampleProgramModel>("s1")->virtualEnv());
    // Looked up by number, which works only if the key itself was converted and not just copied as
    // text.
    auto rover = store->objectForPrimaryKey<RobotModelRecord>(3);
    auto unknown = store->objectForPrimaryKey<RobotModelRecord>(0);
    ASSERT_TRUE(rover && unknown);
    EXPECT_EQ(rover->value("name").toString(), "Rover");
    EXPECT_EQ(unknown->value("name").toString(), "Unknown");
    EXPECT_EQ(status(*store, "ChallengeModel", "c1"), 1);
    EXPECT_EQ(status(*store, "ChallengeAnswerModel", "a1"), 1);
    // Read from the file through a second connection, which shows that the new version was really
    // written there.
    EXPECT_EQ(SqliteConnection(storePath()).userVersion(), ContentSchema::schemaVersion);
}

TEST_F(ContentMigrationTest, AVersion29StoreGetsOnlyTheLastStepAndVersion30None) {
    for (const int version : {29, 30}) {
        SCOPED_TRACE(version);
        // Clears away the store of the round before; otherwise the version 30 round would start
        // from the file that the version 29 round left, already migrated.
        QDir(dataFolder()).removeRecursively();
        seedCurrentShape(version);
        auto manager = makeManager();
        ObjectStore* store = manager->store();
        ASSERT_NE(store, nullptr);
        // The seeded program has this flag on. A version 12 store has it switched off, so finding
        // it still on shows that the earlier step was skipped for both versions.
        EXPECT_TRUE(store->objectForPrimaryKey<ProgramModel>("p1")->virtualEnv()) << "no virtual-world step";
        // Version 29 still lacks the last step, which turns 0 into 1; version 30 has it behind it
        // and keeps its 0.
        const qint64 expected = version == 29 ? 1 : 0;
        EXPECT_EQ(status(*store, "ChallengeModel", "c1"), expected);
        EXPECT_EQ(status(*store, "ChallengeAnswerModel", "a1"), expected);
    }
}

TEST_F(ContentMigrationTest, RobotIdentifiersAreTheNumberAtTheStartOfTheText) {
    // Leading blanks are skipped and reading stops at the first character that is no digit, so
    // "12abc" gives 12. Text without a number, empty text and a null value give 0, and a value
    // that is already a number passes through.
    const QList<std::pair<QVariant, qint64>> cases = {{"3", 3}, {"x", 0}, {"12abc", 12}, {" 7", 7}, {"", 0}, {QVariant(), 0}, {qlonglong(5), 5}};
    for (const auto& [text, number] : cases) EXPECT_EQ(ContentSchema::leadingInteger(text), number) << text.toString().toStdString();
}

// Two robots whose texts both read as 0 cannot both keep their key: the migration fails, and the
// store is kept aside rather than half migrated.
TEST_F(ContentMigrationTest, AStoreThatCannotBeMigratedIsKeptAsideWhole) {
    const QList<RecordClassPtr> old = version12Classes();
    // Both texts read as 0, so the two robots would need the same primary key.
    seed(12, old, [&](ObjectStore& store) {
        store.addOrUpdate(record(old[2], {{"identifier", "x"}}));
        store.addOrUpdate(record(old[2], {{"identifier", "y"}}));
    });
    // Must be in place before the manager is made, because the migration runs and warns while it
    // is being made.
    MessageCapture warnings(QtWarningMsg);
    auto manager = makeManager();
    ASSERT_NE(manager->store(), nullptr);
    // The manager still ends up with a usable store, but a new one: neither old robot is in it.
    EXPECT_EQ(manager->store()->objects("RobotModel").count(), 0);
    const QStringList aside = QDir(dataFolder() + "/store").entryList({"trov.sqlite.aside-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    // The file put aside still says version 12, so nothing of the failed migration was left in it.
    EXPECT_EQ(SqliteConnection(dataFolder() + "/store/" + aside.first()).userVersion(), 12);
    EXPECT_EQ(warnings.messages().size(), 1);
}

}  // namespace
