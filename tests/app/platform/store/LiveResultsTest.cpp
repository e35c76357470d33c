/*
 * Checks how live results and single observed records report commits to their observers. An
 * observer of results gets its first delivery from the queue, without a change, and after that one
 * delivery with a change set for a commit that touches its results. The tests therefore run the
 * queue until idle once before they write, and read the recorded deliveries as soon as the write
 * returns. The last test needs no store and compares two plain lists of ids.
 */
#include "tests/app/platform/store/StoreFixture.h"

using namespace kuldar;
using namespace kuldar::test;

namespace {

using Change = CollectionChange;

// Records what watched results deliver, so a test can compare it after the fact.
class LiveResultsTest : public StoreTest {
protected:
    // The identifiers are copied out at delivery time, because the results follow the store and
    // would show a later state when the test reads them. An empty change marks the first delivery.
    struct Delivery {
        QStringList identifiers;
        std::optional<Change> change;
    };

    // The callback writes into this fixture, so the token must not outlive it. The tests keep
    // tokens as locals, which go before the fixture does.
    NotificationToken watch(const StoreResults& results) {
        return results.observe([this](const StoreResults& now, const std::optional<Change>& change) {
            deliveries.append({identifiers(now), change});
        });
    }

    QList<Delivery> deliveries;
};

TEST_F(LiveResultsTest, TheFirstDeliveryComesLaterAndCarriesNoChange) {
    open();
    addNotes({"a", "b"});
    const NotificationToken token = watch(store->objects("Note").sorted({{"rank"}}));
    // Nothing may arrive from within observe() itself; the delivery waits in the queue.
    EXPECT_TRUE(deliveries.isEmpty());
    queue.runUntilIdle();
    ASSERT_EQ(deliveries.size(), 1);
    EXPECT_EQ(deliveries[0].identifiers, (QStringList{"a", "b"}));
    EXPECT_FALSE(deliveries[0].change);
}

// Deletions are indexes in the old order, insertions and modifications indexes in the new one. The
// inserted "f" shares rank 1 with "b" and was added later, so it lands at index 2.
TEST_F(LiveResultsTest, ChangeSetsOfACommit) {
    // Notes a..e ranked 0..4, sorted by rank.
    const struct {
        const char* what;
        std::function<void(ObjectStore&)> write;
        QStringList after;
        Change change;
    } cases[] = {
        {"insert", [](ObjectStore& s) { s.addOrUpdate(note("f", {}, 1)); }, {"a", "b", "f", "c", "d", "e"}, {{}, {2}, {}}},
        {"delete", [](ObjectStore& s) { s.deleteObject(s.objectForPrimaryKey("Note", "b")); }, {"a", "c", "d", "e"}, {{1}, {}, {}}},
        {"modify", [](ObjectStore& s) { s.objectForPrimaryKey("Note", "c")->setValue("title", "x"); },
         {"a", "b", "c", "d", "e"}, {{}, {}, {2}}},
        {"a sort-order move", [](ObjectStore& s) { s.objectForPrimaryKey("Note", "a")->setValue("rank", 9); },
         {"b", "c", "d", "e", "a"}, {{0}, {4}, {}}},
        {"leaving the filter", [](ObjectStore& s) { s.objectForPrimaryKey("Note", "d")->setValue("status", 2); },
         {"a", "b", "c", "e"}, {{3}, {}, {}}},
        {"several in one transaction",
         [](ObjectStore& s) {
             // The old order is a b c d e, the new one e b h c d g. "a" leaves index 0 and "e"
             // leaves index 4 to come back at 0, which makes it a deletion and an insertion. "h"
             // and "g" arrive at 2 and 5. "c" was at 2 and is reported as modified at 3, its new
             // place.
             s.deleteObject(s.objectForPrimaryKey("Note", "a"));
             s.addOrUpdate(note("g", {}, 10));
             s.objectForPrimaryKey("Note", "e")->setValue("rank", -1);
             s.objectForPrimaryKey("Note", "c")->setValue("title", "y");
             s.addOrUpdate(note("h", {}, 1));
         },
         {"e", "b", "h", "c", "d", "g"}, {{0, 4}, {0, 2, 5}, {3}}},
        {"another class only", [](ObjectStore& s) { s.addOrUpdate(tag("t")); }, {}, {}},
    };
    for (const auto& check : cases) {
        SCOPED_TRACE(check.what);
        QTemporaryDir own;
        // A file of its own for each case, so one case's writes don't shift the indexes of the
        // next.
        store = ObjectStore::open({own.filePath("live.sqlite"), 1, configuration().classes, {}});
        addNotes({"a", "b", "c", "d", "e"});
        deliveries.clear();
        // The filter lets a note leave the results without being deleted: "d" set to status 2 is
        // reported as a deletion at 3.
        const NotificationToken token = watch(store->objects("Note", "status != %@", {2}).sorted({{"rank"}}));
        // Takes the first delivery, so that whatever the commit brings is deliveries[1].
        queue.runUntilIdle();
        store->write([&] { check.write(*store); });
        if (check.after.isEmpty()) {
            EXPECT_EQ(deliveries.size(), 1);  // a commit that leaves the results alone delivers nothing
            continue;
        }
        ASSERT_EQ(deliveries.size(), 2);
        EXPECT_EQ(deliveries[1].identifiers, check.after);
        ASSERT_TRUE(deliveries[1].change);
        EXPECT_EQ(deliveries[1].change->deletions, check.change.deletions);
        EXPECT_EQ(deliveries[1].change->insertions, check.change.insertions);
        EXPECT_EQ(deliveries[1].change->modifications, check.change.modifications);
    }
}

TEST_F(LiveResultsTest, ATokenStopsDeliveriesAndCommitsFromACallbackComeInOrder) {
    open();
    addNotes({"a"});
    NotificationToken token = watch(store->objects("Note"));
    NotificationToken stopped = watch(store->objects("Note"));
    // Both tokens end before the queue has run, so their waiting first deliveries must be dropped
    // too; the single delivery expected below is the one for `token`.
    stopped.invalidate();
    NotificationToken never = watch(store->objects("Note"));
    never = NotificationToken();  // dropped before its first delivery
    queue.runUntilIdle();
    ASSERT_EQ(deliveries.size(), 1);

    // An observer that writes: its commit reaches everyone after the one under way.
    QList<QStringList> seenBySecond;
    const NotificationToken writer = store->objects("Note").observe([&](const StoreResults& now, const auto& change) {
        // The first delivery has no change and is ignored. The count of 2 stops the recursion:
        // adding "c" makes it 3, so the observer's own commit doesn't make it write again.
        if (change && now.count() == 2) store->write([&] { store->addOrUpdate(note("c", {}, 9)); });
    });
    const NotificationToken second =
        store->objects("Note").observe([&](const StoreResults& now, const auto&) { seenBySecond.append(identifiers(now)); });
    queue.runUntilIdle();
    // Forgets the first deliveries, which leaves just what the two commits bring.
    seenBySecond.clear();
    deliveries.clear();
    addNotes({"b"});
    ASSERT_EQ(deliveries.size(), 2);
    EXPECT_EQ(deliveries[0].change->insertions, QList<qsizetype>{1});
    EXPECT_EQ(deliveries[1].change->insertions, QList<qsizetype>{2});
    // The second observer heard of the first commit once the second had already happened: it was
    // told of both at once, and of nothing more.
    EXPECT_EQ(seenBySecond, QList<QStringList>{(QStringList{"a", "b", "c"})});

    // "z" is a fourth note, so the writing observer stays quiet and silence here is due to the
    // token alone.
    token.invalidate();
    deliveries.clear();
    addNotes({"z"});
    EXPECT_TRUE(deliveries.isEmpty());
}

TEST_F(LiveResultsTest, AnObservedRecordHearsOfItsChangesAndItsDeletion) {
    open();
    addNotes({"a", "b"});
    const RecordPtr watched = store->objectForPrimaryKey("Note", "a");
    QList<ObjectChange> changes;
    const NotificationToken token = store->observe(watched, [&](const ObjectChange& change) { changes.append(change); });
    // Two values set in one transaction make one change. Its property names come in alphabetical
    // order, although "title" was set first.
    store->write([&] {
        watched->setValue("title", "New");
        watched->setValue("rank", 4);
    });
    // A write to another record of the same class must not reach this observer, hence two changes
    // after three commits.
    store->write([&] { store->objectForPrimaryKey("Note", "b")->setValue("title", "Other"); });
    store->write([&] { store->deleteObject(watched); });
    ASSERT_EQ(changes.size(), 2);
    EXPECT_FALSE(changes[0].deleted);
    EXPECT_EQ(changes[0].properties, (QStringList{"rank", "title"}));
    EXPECT_TRUE(changes[1].deleted);
    // This note was made but never added to the store, so there is nothing to observe.
    EXPECT_STORE_ERROR(store->observe(note("plain"), [](const ObjectChange&) {}), StoreErrorCode::NotHeld);
}

TEST(CollectionChange, MovesAreTheFewestThatExplainTheNewOrder) {
    const QList<qint64> before{1, 2, 3, 4, 5};
    const QList<qint64> after{2, 3, 4, 5, 1};
    // Moving 1 to the end costs one deletion and one insertion; treating the other four ids as
    // moved would explain the same order with more steps.
    EXPECT_EQ(CollectionChange::between(before, after, {}), (Change{{0}, {4}, {}}));
    // 5 goes from index 4 to 0. The modification at 3 is the place of id 3 in the new order; it
    // was at 2 before.
    EXPECT_EQ(CollectionChange::between(before, {5, 1, 2, 3, 4}, {3}), (Change{{4}, {0}, {3}}));
    EXPECT_EQ(CollectionChange::between({}, {7}, {}), (Change{{}, {0}, {}}));
    EXPECT_TRUE(CollectionChange::between(before, before, {}).isEmpty());
}

}  // namespace
