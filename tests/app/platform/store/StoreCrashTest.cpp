/*
 * Kills a separate writer process after a growing number of commits and checks the file it leaves
 * behind. The same file serves all rounds, so each round also writes on top of a store that was
 * cut off before.
 */
#include "app/platform/store/ObjectStore.h"
#include "app/platform/store/SqliteConnection.h"
#include "tests/app/platform/store/writer/CrashRecords.h"
#include "tests/support/KilledWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

TEST(StoreCrash, EveryPrintedCommitSurvivesAKillAndNoTransactionIsHalfDone) {
    QTemporaryDir folder;
    const QString path = folder.filePath("crash.sqlite");
    QList<qint64> committed;
    for (int commits : {1, 5, 17, 40}) {
        SCOPED_TRACE(commits);
        // The numbers add up over the rounds, so batches from earlier kills are looked up again
        // after later ones.
        committed += test::writeUntilKilled(QStringLiteral(KQ_STORE_WRITER), {path}, commits);
        ASSERT_FALSE(committed.isEmpty());

        {
            // A plain connection inspects the file first and is closed before the store opens it.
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
