/*
 * Checks the store helpers on in-memory records, so that what they read, write and delete can be
 * seen exactly. Small schemas describe programs, files, steps and one unrelated class, and the
 * builder functions fill records from them. Shallow copy and merge are expected to pass on the
 * same linked records, while deep copy has to make new ones. Identity is judged by comparing
 * shared pointers, and the write log shows which values a merge really set.
 */
#include "tests/app/foundation/util/MemoryRecord.h"

#include "app/foundation/util/ProgramDatabaseStatus.h"
#include "app/foundation/util/StoreHelpers.h"

#include <gtest/gtest.h>

using namespace kuldar;
using kuldar::test::MemoryRecord;
using kuldar::test::MemoryResults;
using kuldar::test::RecordingStore;

namespace {

using Kind = RecordPropertyKind;

// A program with a primary key, a title, a linked file and a list of steps; files and steps are
// small records of their own.
const auto stepSchema = std::make_shared<const RecordSchema>(
    RecordSchema{"StepModel", {{"order", Kind::Value, false}, {"next", Kind::Link, false}}});
// The owner link lets a file point back at the program that holds it, which the last test uses to
// close a loop.
const auto fileSchema = std::make_shared<const RecordSchema>(
    RecordSchema{"ProgramFileModel", {{"path", Kind::Value, true}, {"owner", Kind::Link, false}}});
const auto programSchema = std::make_shared<const RecordSchema>(RecordSchema{
    programModelClassName,
    {{"localId", Kind::Value, true}, {"title", Kind::Value, false}, {databaseStatusProperty, Kind::Value, false},
     {"file", Kind::Link, false}, {"steps", Kind::List, false}}});
// Has the status property but a different class name, to show that the status filter applies to
// programs alone.
const auto contentSchema = std::make_shared<const RecordSchema>(
    RecordSchema{"ContentModel", {{"identifier", Kind::Value, true}, {databaseStatusProperty, Kind::Value, false}}});

// Filling goes through setValue, so the starting values land in the record's write log as well.
RecordPtr record(const std::shared_ptr<const RecordSchema>& schema, const QVariantMap& values = {}) {
    auto made = std::make_shared<MemoryRecord>(schema);
    for (auto value = values.begin(); value != values.end(); ++value) made->setValue(value.key(), value.value());
    return made;
}

// The title follows from the id: "a" gives "Program a". The status is stored as a plain int, so
// later checks compare it with numbers.
RecordPtr program(const QString& id, ProgramDatabaseStatus status = ProgramDatabaseStatus::InSync) {
    return record(programSchema, {{"localId", id}, {"title", "Program " + id}, {databaseStatusProperty, int(status)}});
}

// A program with a file and two steps, the first step linking to the second.
RecordPtr fullProgram() {
    RecordPtr made = program("p1", ProgramDatabaseStatus::Changed);
    made->setLink("file", record(fileSchema, {{"path", "/programs/p1.lab"}}));
    RecordPtr first = record(stepSchema, {{"order", 1}});
    RecordPtr second = record(stepSchema, {{"order", 2}});
    // The second step is reachable in two ways, through this link and through the list, so copying
    // has to cope with one record met twice.
    first->setLink("next", second);
    made->appendToList("steps", first);
    made->appendToList("steps", second);
    return made;
}

TEST(StoreHelpers, DeletesSkipNullPlaceholdersAndAbsentCollections) {
    RecordingStore store;
    const RecordPtr first = program("a");
    const RecordPtr second = program("b");
    StoreHelpers::deleteObjectsWithNullProtect(store, QList<RecordPtr>{first, nullptr, second});
    // The null between the two programs is gone and their order is kept.
    EXPECT_EQ(store.deleted, (QList<RecordPtr>{first, second}));
    StoreHelpers::deleteObjectWithNullProtect(store, nullptr);
    StoreHelpers::deleteObjectsWithNullProtect(store, std::nullopt);
    StoreHelpers::deleteObjectsWithNullProtect(store, QList<RecordPtr>{});
    // The null record, the absent list and the empty list added nothing, so the count stays at
    // two.
    EXPECT_EQ(store.deleted.size(), 2);
}

TEST(StoreHelpers, ResultsBecomeListsAndProgramsWaitingForDeletionDrop) {
    // The last record carries status 2 like a number a program could have, yet it has to survive
    // the filter because its class isn't the program class.
    const QList<RecordPtr> records = {program("0", ProgramDatabaseStatus::InSync),  program("1", ProgramDatabaseStatus::Changed),
                                      program("2", ProgramDatabaseStatus::Deleted), program("3", ProgramDatabaseStatus::Uploading),
                                      record(contentSchema, {{"identifier", "c"}, {databaseStatusProperty, 2}})};
    const MemoryResults results(records);
    EXPECT_EQ(StoreHelpers::arrayFromResults(results), records);
    // Only index 2, the program marked Deleted, is missing; the others keep their order.
    EXPECT_EQ(StoreHelpers::programsFromResults(results), (QList<RecordPtr>{records[0], records[1], records[3], records[4]}));
    EXPECT_TRUE(StoreHelpers::arrayFromResults(MemoryResults({})).isEmpty());
}

TEST(StoreHelpers, ShallowCopySharesLinkedAndListedRecords) {
    const RecordPtr source = fullProgram();
    const RecordPtr copy = StoreHelpers::shallowCopy(*source);
    ASSERT_NE(copy, source);
    EXPECT_EQ(copy->objectSchema().className, programModelClassName);
    EXPECT_EQ(copy->value("localId"), "p1");
    EXPECT_EQ(copy->value("title"), "Program p1");
    // The source was built with the status Changed, which is stored as 1.
    EXPECT_EQ(copy->value(databaseStatusProperty), 1);
    EXPECT_EQ(copy->link("file"), source->link("file"));
    EXPECT_EQ(copy->list("steps"), source->list("steps"));
}

// Merging appends to lists and leaves a primary key that prints the same alone.
TEST(StoreHelpers, MergeAppendsListsAndSkipsAnEqualPrimaryKey) {
    const RecordPtr source = fullProgram();
    const auto target = std::static_pointer_cast<MemoryRecord>(program("p1"));
    // Building the program already logged its three values; without clearing, the check on the log
    // below couldn't tell them from the merge's own writes.
    target->written.clear();
    const RecordPtr earlier = record(stepSchema, {{"order", 0}});
    target->appendToList("steps", earlier);
    StoreHelpers::mergePropertiesFromObject(*target, *source);
    // The target's own step stays in front and the source's two follow in their order, so merging
    // twice would list them twice.
    EXPECT_EQ(target->list("steps"), (QList<RecordPtr>{earlier, source->list("steps")[0], source->list("steps")[1]}));
    // Both keys are "p1", so localId isn't written; the rest come in the schema's order. A store
    // may refuse to change a primary key, so even an equal write matters.
    EXPECT_EQ(target->written, QStringList({"title", databaseStatusProperty}));
    EXPECT_EQ(target->value(databaseStatusProperty), 1);
    const auto renamed = std::static_pointer_cast<MemoryRecord>(program("p2"));
    renamed->written.clear();
    StoreHelpers::mergePropertiesFromObject(*renamed, *source);
    // Here the keys differ, "p2" against "p1", so the key is written and the target takes on the
    // source's identity.
    EXPECT_EQ(renamed->value("localId"), "p1");
    EXPECT_TRUE(renamed->written.contains("localId"));
}

TEST(StoreHelpers, DeepCopyCopiesEveryLinkedAndListedRecordAndKeepsThePrimaryKey) {
    const RecordPtr source = fullProgram();
    const RecordPtr copy = StoreHelpers::deepCopy(*source);
    EXPECT_EQ(copy->value("localId"), "p1");
    ASSERT_TRUE(copy->link("file"));
    // A different pointer together with the same path shows a real copy rather than a shared file.
    EXPECT_NE(copy->link("file"), source->link("file"));
    EXPECT_EQ(copy->link("file")->value("path"), "/programs/p1.lab");
    const QList<RecordPtr> steps = copy->list("steps");
    ASSERT_EQ(steps.size(), 2);
    EXPECT_NE(steps[0], source->list("steps")[0]);
    EXPECT_EQ(steps[1]->value("order"), 2);
    EXPECT_NE(steps[0]->link("next"), source->list("steps")[1]);  // a copy of its own, as the Part's recursion makes
    EXPECT_EQ(steps[0]->link("next")->value("order"), 2);
    const RecordPtr empty = program("e");
    // A link that was never set stays null in the copy; no empty file is made for it.
    EXPECT_EQ(StoreHelpers::deepCopy(*empty)->link("file"), nullptr);
}

// Links that go round (a file whose owner is the program that holds it) are copied once.
TEST(StoreHelpers, DeepCopyOfRecordsLinkingBackEndsWithTheSameShape) {
    const RecordPtr source = fullProgram();
    // Closes the loop from program to file to program, which a copy that simply followed links
    // would never finish.
    source->link("file")->setLink("owner", source);
    const RecordPtr copy = StoreHelpers::deepCopy(*source);
    ASSERT_TRUE(copy->link("file"));
    // The owner has to be the new program itself. Pointing at the source, or at a second copy,
    // would give a different shape.
    EXPECT_EQ(copy->link("file")->link("owner"), copy);
    source->link("file")->setLink("owner", nullptr);  // lets the source go
    // The copy forms the same ring of shared pointers, so it has to be cut too, or its reference
    // counts would never reach zero.
    copy->link("file")->setLink("owner", nullptr);
}

}  // namespace
