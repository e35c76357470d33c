#include "tests/app/platform/store/StoreFixture.h"

#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreSession.h"
#include "app/platform/store/StoreWriteFailures.h"

#include <QDir>
#include <QFileInfo>

using namespace kuldar;
using namespace kuldar::test;

namespace {

// The faults a disk gives, put on the store's own connection: a page limit is a full disk, a
// connection that may only read is a read-only one.
class StoreWriteFailuresTest : public StoreTest {
protected:
    void SetUp() override {
        StoreWriteFailures::setPresenter([this](const QString& title, const QString& message) { told.append(title + ": " + message); });
    }
    void TearDown() override { StoreWriteFailures::setPresenter({}); }

    void exec(const QString& sql) { store->session().connection().exec(sql); }
    void fail(const char* fault) {
        if (QByteArray(fault) == "full")
            exec(QStringLiteral("PRAGMA max_page_count = %1").arg(store->session().connection().scalar("PRAGMA page_count").toLongLong()));
        else
            exec("PRAGMA query_only = 1");
    }
    void heal() {
        exec("PRAGMA max_page_count = 1073741823");
        exec("PRAGMA query_only = 0");
    }
    // A note larger than a page, so that it needs pages the file does not have yet.
    void writeLargeNote(const QString& identifier) {
        store->write([&] { store->addOrUpdate(note(identifier, QString(20000, 'x'))); });
    }

    QStringList told;
};

TEST_F(StoreWriteFailuresTest, AFullOrReadOnlyDiskIsToldOncePerCauseWithWhereAndNothingStoredIsTouched) {
    const struct {
        const char* fault;
        const char* title;
        const char* words;
    } cases[] = {
        {"full", "Disk Full", "is full"},
        {"read-only", "Cannot Write", "cannot be written"},
    };
    open();
    addNotes({"a", "b"});
    const QString folder = QDir::toNativeSeparators(QFileInfo(path()).absolutePath());
    int written = 0;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.fault);
        told.clear();
        fail(c.fault);
        EXPECT_ANY_THROW(writeLargeNote(QString("new%1").arg(++written)));
        EXPECT_ANY_THROW(writeLargeNote(QString("new%1").arg(++written)));
        queue.runUntilIdle();
        ASSERT_EQ(told.size(), 1) << "once per cause";
        EXPECT_TRUE(told[0].startsWith(QString(c.title) + ": ")) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(c.words)) << told[0].toStdString();
        EXPECT_TRUE(told[0].contains(folder)) << told[0].toStdString();
        EXPECT_FALSE(store->inWriteTransaction());
        EXPECT_EQ(identifiers(store->objects("Note").sorted({{"identifier"}})), QStringList({"a", "b"}));

        // Once a write has gone through, the cause is told again when it comes back.
        heal();
        addNotes({QString("ok%1").arg(written)});
        fail(c.fault);
        EXPECT_ANY_THROW(writeLargeNote(QString("new%1").arg(++written)));
        queue.runUntilIdle();
        EXPECT_EQ(told.size(), 2);
        heal();
        store->write([&] { store->deleteObject(store->objectForPrimaryKey("Note", QString("ok%1").arg(written - 1))); });
    }
    reopen();
    EXPECT_EQ(identifiers(store->objects("Note").sorted({{"identifier"}})), QStringList({"a", "b"}));
}

// A failure of another kind is its caller's to tell.
TEST_F(StoreWriteFailuresTest, OtherFailuresAreNotToldHere) {
    open();
    EXPECT_ANY_THROW(store->write([&] { throw Error(StoreError::domain, int(StoreErrorCode::BadValue), "bad"); }));
    queue.runUntilIdle();
    EXPECT_TRUE(told.isEmpty());
}

}  // namespace
