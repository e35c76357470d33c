#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/SqliteConnection.h"
#include "tests/app/platform/store/writer/CrashRecords.h"

#include <QProcess>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <csignal>

using namespace kuldar;

namespace {

// Starts the writer on `path` and kills it with SIGKILL once it has printed `commits` more
// numbers; answers every number it printed.
QList<qint64> writeUntilKilled(const QString& path, int commits) {
    QProcess writer;
    writer.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    writer.start(QStringLiteral(KQ_STORE_WRITER), {path});
    EXPECT_TRUE(writer.waitForStarted(30'000));
    QList<qint64> printed;
    QByteArray pending;
    // The time limit only ends a writer that hangs; the test waits for printed lines, not time.
    while (printed.size() < commits && writer.state() == QProcess::Running && writer.waitForReadyRead(30'000)) {
        pending += writer.readAllStandardOutput();
        for (qsizetype end; (end = pending.indexOf('\n')) >= 0; pending.remove(0, end + 1))
            printed.append(pending.left(end).toLongLong());
    }
    ::kill(pid_t(writer.processId()), SIGKILL);
    writer.waitForFinished(30'000);
    // Numbers printed before the kill and not read yet were committed too.
    pending += writer.readAllStandardOutput();
    QList<QByteArray> lines = pending.split('\n');
    lines.removeLast();  // empty, or a number cut short by the kill
    for (const QByteArray& line : lines) printed.append(line.toLongLong());
    return printed;
}

TEST(StoreCrash, EveryPrintedCommitSurvivesAKillAndNoTransactionIsHalfDone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("crash.sqlite");
    QList<qint64> committed;
    for (int commits : {1, 5, 17, 40}) {
        SCOPED_TRACE(commits);
        committed += writeUntilKilled(path, commits);
        ASSERT_FALSE(committed.isEmpty());

        {
            SqliteConnection check(path);
            EXPECT_EQ(check.scalar("PRAGMA integrity_check").toString(), "ok");
        }
        auto store = ObjectStore::open(test::crashConfiguration(path));
        for (qint64 number : committed) ASSERT_TRUE(store->objectForPrimaryKey("Batch", number)) << number;
        // Whole transactions only: every batch has all its items, and no item is without its batch.
        const StoreResults batches = store->objects("Batch");
        for (qsizetype i = 0; i < batches.count(); ++i) EXPECT_EQ(batches.at(i)->list("items").size(), test::itemsPerBatch);
        EXPECT_EQ(store->objects("Item").count(), batches.count() * test::itemsPerBatch);
    }
}

}  // namespace
