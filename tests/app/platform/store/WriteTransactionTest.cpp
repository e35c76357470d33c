/*
 * Checks how a write transaction begins, ends and is reported. beginWrite pairs with commitWrite
 * or cancelWrite, and write() does the same around a block, cancelling when the block throws. Held
 * records show changes while the transaction is still open, so a cancel has to bring back the
 * objects as well as the rows. A commit that changed something emits didCommit with the touched
 * keys, grouped by class into inserted, deleted and modified.
 */
#include "tests/app/platform/store/StoreFixture.h"


using namespace kuldar;
using namespace kuldar::test;

namespace {

using WriteTransactionTest = StoreTest;

TEST_F(WriteTransactionTest, ANestedBeginIsAnErrorTheCallerSees) {
    open();
    EXPECT_FALSE(store->inWriteTransaction());
    store->beginWrite();
    EXPECT_TRUE(store->inWriteTransaction());
    EXPECT_STORE_ERROR(store->beginWrite(), StoreErrorCode::NestedWrite);
    // write() begins a transaction itself, so it is refused inside an open one as beginWrite is.
    EXPECT_STORE_ERROR(store->write([] {}), StoreErrorCode::NestedWrite);
    // The outer transaction goes on, unharmed.
    store->addOrUpdate(note("n1"));
    store->commitWrite();
    EXPECT_FALSE(store->inWriteTransaction());
    EXPECT_EQ(store->objects("Note").count(), 1);
}

TEST_F(WriteTransactionTest, ABlockThatThrowsIsCancelled) {
    open();
    // The block's own exception reaches the caller, and the transaction is closed by then.
    EXPECT_THROW(store->write([&] {
        store->addOrUpdate(note("n1"));
        throw std::runtime_error("stop");
    }),
                 std::runtime_error);
    EXPECT_FALSE(store->inWriteTransaction());
    EXPECT_TRUE(store->objects("Note").isEmpty());
}

TEST_F(WriteTransactionTest, ACancelLeavesNoTraceAndHeldRecordsReadTheStoredValuesAgain) {
    open();
    auto kept = note("kept", "Kept");
    kept->setLink("attachment", attachment("/a"));
    kept->appendToList("tags", tag("red"));
    auto removed = note("removed");
    store->write([&] {
        store->addOrUpdate(kept);
        store->addOrUpdate(removed);
    });
    int commits = 0;
    // Connected after the records were stored, so the count covers the cancelled transaction
    // alone.
    QObject::connect(store.get(), &ObjectStore::didCommit, [&] { ++commits; });
    QList<std::optional<CollectionChange>> deliveries;
    const NotificationToken token = store->objects("Note").observe([&](const auto&, const auto& change) { deliveries.append(change); });
    // What observing delivers at the start is run through and dropped, so that it is not taken for
    // a result of the cancel.
    queue.runUntilIdle();
    deliveries.clear();

    const auto added = note("added");
    store->beginWrite();
    kept->setValue("title", "Changed");
    kept->setLink("attachment", nullptr);
    kept->setList("tags", {});
    store->deleteObject(removed);
    store->addOrUpdate(added);
    // Two stored, less the deleted one, plus the added one: 2 - 1 + 1 = 2.
    EXPECT_EQ(store->objects("Note").count(), 2);  // the transaction sees its own changes
    store->cancelWrite();

    EXPECT_EQ(kept->title(), "Kept");
    ASSERT_TRUE(kept->link("attachment"));
    EXPECT_EQ(kept->list("tags").size(), 1);
    EXPECT_FALSE(removed->isInvalidated());
    EXPECT_EQ(store->objectForPrimaryKey("Note", "removed"), removed);
    // A record whose adding was cancelled has no row to stand for; it ends invalidated and does
    // not turn back into a plain one.
    EXPECT_TRUE(added->isInvalidated());
    EXPECT_EQ(identifiers(store->objects("Note")), (QStringList{"kept", "removed"}));
    EXPECT_EQ(commits, 0);
    EXPECT_TRUE(deliveries.isEmpty());

    reopen();
    EXPECT_EQ(store->objectForPrimaryKey<Note>("kept")->title(), "Kept");
    EXPECT_EQ(store->objects("Note").count(), 2);
    EXPECT_EQ(store->objects("Note", "identifier == %@", {"added"}).count(), 0);
}

TEST_F(WriteTransactionTest, ACommitEmitsTheKeysOfEachClassItTouched) {
    open();
    auto first = note("n1");
    store->write([&] {
        store->addOrUpdate(first);
        store->addOrUpdate(note("n2"));
        store->addOrUpdate(note("n3"));
    });
    QList<StoreChanges> emitted;
    // Connected after the three notes were stored: "n1" counts as modified and "n2" as deleted
    // because both were there before the next transaction.
    QObject::connect(store.get(), &ObjectStore::didCommit, [&](const StoreChanges& changes) { emitted.append(changes); });
    const RecordPtr orphanTag = tag("loose");
    store->write([&] {
        first->setValue("title", "Changed");
        store->deleteObject(store->objectForPrimaryKey("Note", "n2"));
        store->addOrUpdate(note("n4"));
        auto shortLived = note("n5");
        store->addOrUpdate(shortLived);
        store->deleteObject(shortLived);  // added and deleted: in no list
        store->addOrUpdate(orphanTag);
    });
    store->write([] {});  // nothing changed: nothing emitted
    ASSERT_EQ(emitted.size(), 1);
    const StoreChanges& changes = emitted[0];
    EXPECT_EQ(changes.of("Note").inserted, QVariantList{"n4"});
    EXPECT_EQ(changes.of("Note").deleted, QVariantList{"n2"});
    EXPECT_EQ(changes.of("Note").modified, QVariantList{"n1"});
    // A class without primary key is keyed by its hidden row number.
    EXPECT_EQ(changes.of("Tag").inserted.size(), 1);
    EXPECT_FALSE(changes.touches("Attachment"));
}

}  // namespace
