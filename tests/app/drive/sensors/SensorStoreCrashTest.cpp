#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/store/SqliteConnection.h"
#include "tests/support/KilledWriter.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

using namespace kuldar;

namespace {

qint64 rows(SqliteConnection& connection, const char* table) {
    return connection.scalar(QStringLiteral("SELECT COUNT(*) FROM \"%1\"").arg(table)).toLongLong();
}

TEST(SensorStoreCrash, EveryPrintedBatchSurvivesAKillAndNoBatchIsHalfDone) {
    QTemporaryDir folder;
    const QString path = folder.filePath(SensorStore::fileName);
    QList<qint64> committed;
    for (int commits : {1, 5, 17, 40}) {
        SCOPED_TRACE(commits);
        committed += test::writeUntilKilled(QStringLiteral(KQ_SENSOR_WRITER), {folder.path()}, commits);
        ASSERT_FALSE(committed.isEmpty());

        SqliteConnection check(path);
        EXPECT_EQ(check.scalar("PRAGMA integrity_check").toString(), "ok");
        for (qint64 number : committed)
            ASSERT_TRUE(check.scalar("SELECT EXISTS (SELECT 1 FROM \"RobotPositionData\" WHERE \"runIndex\" = ?)", {number}).toBool())
                << number;
        // Whole batches only: as many velocities as positions, each of a run that has both.
        EXPECT_EQ(rows(check, "RobotPositionData"), rows(check, "RobotVelocityData"));
        EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM \"RobotPositionData\" p JOIN \"RobotVelocityData\" v USING (\"runIndex\")").toLongLong(),
                  rows(check, "RobotPositionData"));
    }
}

}  // namespace
