/*
 * Checks what a record answers from the moment a store holds it until it is deleted or the store
 * is closed. The tests fill plain records, hand them to addOrUpdate inside a write, and compare
 * what objects() and objectForPrimaryKey() give back. Pointers are compared as well as values,
 * because an open store answers a row with one record object. Where a test must show what the file
 * holds rather than what memory holds, it calls reopen(), after which records have to be looked up
 * again.
 */
#include "tests/app/platform/store/StoreFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using StoreRecordTest = StoreTest;

TEST_F(StoreRecordTest, AddsARecordWithItsLinkAndListAndReadsItBackFromTheFile) {
    open();
    auto added = note("n1", "First", 3);
    // The time has milliseconds so that a store keeping whole seconds would fail the comparison
    // after the reopening.
    const QDateTime created = QDateTime::fromString("2024-03-01T10:20:30.456Z", Qt::ISODateWithMs);
    added->setValue("created", created);
    added->setValue("pinned", true);
    added->setLink("attachment", attachment("/files/a.lab", 42));
    added->appendToList("tags", tag("red"));
    added->appendToList("tags", tag("blue"));
    // For a key the store does not hold yet, the record passed in becomes the held one and is
    // returned, so the caller can go on using it.
    store->write([&] { EXPECT_EQ(store->addOrUpdate(added), added); });
    EXPECT_EQ(added->store(), store.get());
    EXPECT_EQ(store->objectForPrimaryKey<Note>("n1"), added);

    reopen();
    const auto read = store->objectForPrimaryKey<Note>("n1");
    ASSERT_TRUE(read);
    // The test still owns the old object, so its address cannot have been used again: unequal
    // pointers do mean a new record.
    EXPECT_NE(read, added);
    EXPECT_TRUE(added->isInvalidated());  // its store was closed
    EXPECT_EQ(read->title(), "First");
    EXPECT_EQ(read->value("rank"), QVariant(3));
    EXPECT_EQ(read->value("status"), QVariant(0));  // the default
    EXPECT_EQ(read->value("pinned"), QVariant(true));
    EXPECT_EQ(read->value("created").toDateTime(), created);
    ASSERT_TRUE(read->link("attachment"));
    EXPECT_EQ(read->link("attachment")->value("size"), QVariant(qint64(42)));
    const QList<RecordPtr> tags = read->list("tags");
    ASSERT_EQ(tags.size(), 2);
    EXPECT_EQ(tags[0]->value("name"), "red");
    EXPECT_EQ(tags[1]->value("name"), "blue");
    // The tags were not added by themselves; adding the note brought in both records it lists.
    EXPECT_EQ(store->objects("Tag").count(), 2);
}

TEST_F(StoreRecordTest, AddOrUpdateReplacesTheStoredRecordWithTheSamePrimaryKeyLinkedRecordsToo) {
    open();
    auto first = note("n1", "Old");
    first->setLink("attachment", attachment("/a", 1));
    first->appendToList("tags", tag("one"));
    store->write([&] { store->addOrUpdate(first); });

    auto second = note("n1", "New");
    second->setLink("attachment", attachment("/a", 2));  // same attachment key: updated, not added
    store->write([&] { store->addOrUpdate(second); });

    EXPECT_EQ(store->objects("Note").count(), 1);
    EXPECT_EQ(store->objects("Attachment").count(), 1);
    // Both holders stand for the one row and see the update.
    EXPECT_EQ(first->title(), "New");
    EXPECT_EQ(first->link("attachment")->value("size"), QVariant(qint64(2)));
    // The second note has no tags, and its empty list replaces the stored one: an update takes the
    // whole record and does not merge.
    EXPECT_TRUE(first->list("tags").isEmpty());
    store->write([&] { second->setValue("title", "Newer"); });
    EXPECT_EQ(first->title(), "Newer");
    // Both objects can change the row, but a lookup goes on answering the one that was held first.
    EXPECT_EQ(store->objectForPrimaryKey<Note>("n1"), first);
}

TEST_F(StoreRecordTest, OneRecordObjectPerRowAcrossQueries) {
    open();
    addNotes({"a", "b"});
    const RecordPtr fromQuery = store->objects("Note", "identifier == %@", {"b"}).at(0);
    const RecordPtr fromAll = store->objects("Note").sorted({{"rank", false}}).at(0);
    EXPECT_EQ(fromQuery, fromAll);
    EXPECT_EQ(fromQuery, store->objectForPrimaryKey("Note", "b"));
    EXPECT_TRUE(std::dynamic_pointer_cast<Note>(fromQuery));
    store->write([&] { fromAll->setValue("title", "Changed"); });
    EXPECT_EQ(fromQuery->value("title"), "Changed");
}

TEST_F(StoreRecordTest, EachClassStandsAlone) {
    open();
    RecordPtr archived = archivedNoteClass()->make(archivedNoteClass());
    archived->setValue("identifier", "n1");
    archived->setValue("title", "Archived");
    store->write([&] {
        store->addOrUpdate(note("n1", "Live"));
        store->addOrUpdate(archived);
    });
    EXPECT_EQ(store->objects("Note").count(), 1);
    EXPECT_EQ(store->objects("ArchivedNote").count(), 1);
    EXPECT_EQ(store->objectForPrimaryKey("Note", "n1")->value("title"), "Live");
    EXPECT_EQ(store->objectForPrimaryKey("ArchivedNote", "n1")->value("title"), "Archived");
    EXPECT_STORE_ERROR(store->objects("Nothing"), StoreErrorCode::UnknownClass);
}

TEST_F(StoreRecordTest, DeletingDoesNotCascadeAndLeavesNoDanglingLinks) {
    open();
    auto first = note("n1");
    auto second = note("n2");
    const RecordPtr file = attachment("/shared.lab");
    const RecordPtr red = tag("red");
    first->setLink("attachment", file);
    second->setLink("attachment", file);
    first->appendToList("tags", red);
    store->write([&] {
        store->addOrUpdate(first);
        store->addOrUpdate(second);
    });

    store->write([&] { store->deleteObject(first); });
    EXPECT_TRUE(first->isInvalidated());
    EXPECT_FALSE(file->isInvalidated());  // the note's file stays
    EXPECT_EQ(store->objects("Attachment").count(), 1);
    EXPECT_EQ(store->objects("Tag").count(), 1);
    EXPECT_EQ(first->title(), "Note n1");  // a deleted record answers what it last held
    // The change sits inside a write so that the error is Invalidated and not NotInWrite.
    EXPECT_STORE_ERROR(store->write([&] { first->setValue("title", "x"); }), StoreErrorCode::Invalidated);
    EXPECT_STORE_ERROR(store->write([&] { store->addOrUpdate(first); }), StoreErrorCode::Invalidated);

    // Deleting the shared file leaves the other note without one; deleting it again does nothing.
    store->write([&] {
        store->deleteObject(file);
        // The first call has already invalidated the file's record, yet a second deletion is
        // accepted, unlike a change to such a record.
        store->deleteObject(file);
    });
    EXPECT_EQ(second->link("attachment"), nullptr);
    // Read from the file again, to show that the link was cleared there and not just in the record
    // in memory.
    reopen();
    EXPECT_EQ(store->objectForPrimaryKey("Note", "n2")->link("attachment"), nullptr);
    EXPECT_EQ(store->objectForPrimaryKey("Note", "n1"), nullptr);
}

TEST_F(StoreRecordTest, DeletingAListedRecordTakesItOutOfTheList) {
    open();
    auto held = note("n1");
    const RecordPtr red = tag("red");
    const RecordPtr blue = tag("blue");
    // One record may be listed twice; deleting it takes out both places, so {red, blue, red}
    // becomes {blue}.
    held->setList("tags", {red, blue, red});
    store->write([&] { store->addOrUpdate(held); });
    EXPECT_EQ(held->list("tags"), (QList<RecordPtr>{red, blue, red}));
    store->write([&] { store->deleteObject(red); });
    EXPECT_EQ(held->list("tags"), QList<RecordPtr>{blue});
    // Appended after the removal took away the places before and after blue; the file must still
    // give the new tag the place behind it.
    store->write([&] { held->appendToList("tags", tag("green")); });
    reopen();
    QStringList names;
    for (const RecordPtr& listed : store->objectForPrimaryKey("Note", "n1")->list("tags")) names.append(listed->value("name").toString());
    EXPECT_EQ(names, (QStringList{"blue", "green"}));
}

TEST_F(StoreRecordTest, AClassWithoutPrimaryKeyGetsANewRecordEachTime) {
    open();
    const RecordPtr first = tag("same");
    const RecordPtr second = tag("same");
    store->write([&] {
        store->addOrUpdate(first);
        store->addOrUpdate(second);
        store->addOrUpdate(first);  // already held: nothing new
    });
    EXPECT_EQ(store->objects("Tag").count(), 2);
    EXPECT_NE(store->objects("Tag").at(0), store->objects("Tag").at(1));
    // With no key to look up by, the class gives an error here instead of an empty answer.
    EXPECT_STORE_ERROR(store->objectForPrimaryKey("Tag", 1), StoreErrorCode::BadProperty);
}

TEST_F(StoreRecordTest, RefusesWhatWouldLoseOrCorruptData) {
    open();
    auto held = note("n1");
    store->write([&] { store->addOrUpdate(held); });
    struct Case {
        const char* what;
        std::function<void()> change;
        StoreErrorCode code;
    };
    // Cases that would stop at NotInWrite open a write of their own to reach the error they are
    // about. The text for rank needs none: its value is refused before the transaction is asked
    // for. The records made on the spot, such as "n3", belong to no store and can be changed
    // outside a write.
    const Case cases[] = {
        {"change outside a transaction", [&] { held->setValue("title", "x"); }, StoreErrorCode::NotInWrite},
        {"add outside a transaction", [&] { store->addOrUpdate(note("n2")); }, StoreErrorCode::NotInWrite},
        {"delete outside a transaction", [&] { store->deleteObject(held); }, StoreErrorCode::NotInWrite},
        {"commit outside a transaction", [&] { store->commitWrite(); }, StoreErrorCode::NotInWrite},
        {"a new primary key", [&] { store->write([&] { held->setValue("identifier", "n9"); }); }, StoreErrorCode::PrimaryKeyChange},
        {"a text for a number", [&] { held->setValue("rank", "3 apples"); }, StoreErrorCode::BadValue},
        {"a property the class lacks", [&] { held->value("colour"); }, StoreErrorCode::BadProperty},
        {"a link asked for as a value", [&] { held->value("attachment"); }, StoreErrorCode::BadProperty},
        {"a record of another class", [&] { note("n3")->setLink("attachment", tag("x")); }, StoreErrorCode::BadProperty},
        {"none in a list", [&] { note("n3")->appendToList("tags", nullptr); }, StoreErrorCode::BadValue},
        {"deleting a plain record", [&] { store->write([&] { store->deleteObject(note("n4")); }); }, StoreErrorCode::NotHeld},
    };
    for (const Case& check : cases) {
        SCOPED_TRACE(check.what);
        EXPECT_STORE_ERROR(check.change(), check.code);
    }
    // Several cases threw from inside a write; each of those transactions must have been ended.
    EXPECT_FALSE(store->inWriteTransaction());
    store->write([&] { held->setValue("identifier", "n1"); });  // the same key is no change
    // The refused text left the default rank in place, and neither "n2" nor "n4" was stored.
    EXPECT_EQ(held->value("rank"), QVariant(0));
    EXPECT_EQ(store->objects("Note").count(), 1);
    auto converted = note("n5");
    // Text that reads wholly as a number is converted, unlike "3 apples" above.
    converted->setValue("rank", "12");
    EXPECT_EQ(converted->value("rank"), QVariant(12));
}

}  // namespace
