/*
 * Runs the copy, delete and list helpers against records kept in a real SQLite-named file, where a
 * record is either held by a store or plain. Before each test the fixture builds a program with a
 * file and a robot, writes it with a second program marked as deleted, and fetches the first back
 * by key. The tests then compare pointers to tell shared records from copied ones, and change the
 * store inside write calls.
 */
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/StoreRecord.h"
#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

using Kind = RecordPropertyKind;

// A program with its file and robots, kept in a real store.
const RecordClassPtr& fileClass() {
    // Declared once, on first use, and shared by the tests, so the class given to the store is the
    // same one the records are made from.
    static const RecordClassPtr declared = RecordClass::declare(
        {"ProgramFileModel", {{"localId", Kind::Value, true, {}, QMetaType::QString}, {"name", Kind::Value, false, {}, QMetaType::QString}}});
    return declared;
}
const RecordClassPtr& robotClass() {
    static const RecordClassPtr declared =
        RecordClass::declare({"RobotModel", {{"identifier", Kind::Value, true, {}, QMetaType::Int}, {"name", Kind::Value, false, {}, QMetaType::QString}}});
    return declared;
}
// The link and the list name their target classes as text, so these names have to match the two
// declarations above.
const RecordClassPtr& programClass() {
    static const RecordClassPtr declared = RecordClass::declare({programModelClassName,
                                                                 {{"localId", Kind::Value, true, {}, QMetaType::QString},
                                                                  {"title", Kind::Value, false, {}, QMetaType::QString},
                                                                  {databaseStatusProperty, Kind::Value, false, {}, QMetaType::Int, 0},
                                                                  {"programFile", Kind::Link, false, "ProgramFileModel"},
                                                                  {"robots", Kind::List, false, "RobotModel"}}});
    return declared;
}

// Values are set in the map's key order, whatever order the caller wrote them in. Links and lists
// have to be added afterwards.
RecordPtr make(const RecordClassPtr& recordClass, const QVariantMap& values) {
    RecordPtr made = recordClass->make(recordClass);
    for (auto value = values.begin(); value != values.end(); ++value) made->setValue(value.key(), value.value());
    return made;
}

class StoreHelpersOnStoredRecords : public ::testing::Test {
protected:
    void SetUp() override {
        // Each test gets its own file in a fresh folder, so the keys p1 and p2 can be added again
        // every time.
        store = ObjectStore::open({folder.filePath("programs.sqlite"), 1, {programClass(), fileClass(), robotClass()}, {}});
        RecordPtr program = make(programClass(), {{"localId", "p1"}, {"title", "Maze"}});
        program->setLink("programFile", make(fileClass(), {{"localId", "f1"}, {"name", "maze.lab"}}));
        program->appendToList("robots", make(robotClass(), {{"identifier", 3}, {"name", "Rover"}}));
        store->write([&] {
            store->addOrUpdate(program);
            store->addOrUpdate(make(programClass(), {{"localId", "p2"}, {databaseStatusProperty, int(ProgramDatabaseStatus::Deleted)}}));
        });
        // Fetched by key rather than reusing the record built above, so that the tests work on
        // what the store hands out.
        stored = store->objectForPrimaryKey(programModelClassName, "p1");
    }

    // Declared before the store because members are destroyed in reverse order: the record and the
    // store are let go before the folder is removed.
    QTemporaryDir folder;
    std::unique_ptr<ObjectStore> store;
    RecordPtr stored;
};

TEST_F(StoreHelpersOnStoredRecords, ADeepCopyIsPlainKeepsTheKeyAndCopiesLinkedRecords) {
    // The cast gives access to store(), which is expected to be null for a plain record.
    const auto copy = std::dynamic_pointer_cast<StoreRecord>(StoreHelpers::deepCopy(*stored));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->store(), nullptr);
    EXPECT_EQ(copy->value("localId"), "p1");
    EXPECT_EQ(copy->value("title"), "Maze");
    ASSERT_TRUE(copy->link("programFile"));
    EXPECT_NE(copy->link("programFile"), stored->link("programFile"));
    EXPECT_EQ(copy->link("programFile")->value("name"), "maze.lab");
    ASSERT_EQ(copy->list("robots").size(), 1);
    EXPECT_NE(copy->list("robots")[0], stored->list("robots")[0]);
    EXPECT_EQ(copy->list("robots")[0]->value("identifier"), QVariant(3));

    // Changing the copy leaves the store alone, outside any transaction.
    copy->setValue("title", "Copy");
    copy->link("programFile")->setValue("name", "copy.lab");
    EXPECT_EQ(stored->value("title"), "Maze");
    EXPECT_EQ(stored->link("programFile")->value("name"), "maze.lab");
}

TEST_F(StoreHelpersOnStoredRecords, AShallowCopyIsPlainAndSharesTheStoredListedRecords) {
    const auto copy = std::dynamic_pointer_cast<StoreRecord>(StoreHelpers::shallowCopy(*stored));
    ASSERT_TRUE(copy);
    EXPECT_EQ(copy->store(), nullptr);
    EXPECT_EQ(copy->value("localId"), "p1");
    EXPECT_EQ(copy->link("programFile"), stored->link("programFile"));
    // List equality compares the shared pointers, so equal contents in different objects would
    // fail here.
    EXPECT_EQ(copy->list("robots"), stored->list("robots"));
    // Written back, it updates the stored program by its key.
    copy->setValue("title", "Renamed");
    store->write([&] { store->addOrUpdate(copy); });
    EXPECT_EQ(stored->value("title"), "Renamed");
    // Still p1 and p2: a copy that had lost its key would have made a third program.
    EXPECT_EQ(store->objects(programModelClassName).count(), 2);
}

TEST_F(StoreHelpersOnStoredRecords, NullGuardedDeletesAndProgramListsWorkOnTheStore) {
    // p1 was written without a status and has to count as not deleted; p2 is left out here but is
    // still among the two records of the unfiltered list.
    EXPECT_EQ(StoreHelpers::programsFromResults(store->objects(programModelClassName)), QList<RecordPtr>{stored});
    EXPECT_EQ(StoreHelpers::arrayFromResults(store->objects(programModelClassName)).size(), 2);
    // Taken while the program still exists, since its link is needed to reach the file and the
    // checks below look at both records after deletion.
    const RecordPtr file = stored->link("programFile");
    store->write([&] {
        // The null and the repeated file must not stop the remaining deletes in the same write.
        StoreHelpers::deleteObjectsWithNullProtect(*store, QList<RecordPtr>{file, nullptr, file});
        StoreHelpers::deleteObjectWithNullProtect(*store, stored);
        StoreHelpers::deleteObjectWithNullProtect(*store, nullptr);
    });
    EXPECT_TRUE(file->isInvalidated());
    EXPECT_TRUE(stored->isInvalidated());
    EXPECT_TRUE(store->objects("ProgramFileModel").isEmpty());
    // Deleting a program doesn't take its robots along, which is also why the file is deleted by a
    // call of its own.
    EXPECT_EQ(store->objects("RobotModel").count(), 1);
}

}  // namespace
