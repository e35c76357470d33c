#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorSampleBatch.h"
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

// The writer takes a packet a millisecond: one commit's wait holds at most this many.
constexpr qint64 packetsPerCommit = SensorSampleBatch::commitInterval / std::chrono::milliseconds(1) + 1;

TEST(SensorStoreCrash, AKillLosesAtMostTheLastCommitsWaitAndNoBatchIsHalfDone) {
    QTemporaryDir folder;
    const QString path = folder.filePath(SensorStore::fileName);
    qint64 storedBefore = 0;
    for (int packets : {1, 150, 420, 1000}) {
        SCOPED_TRACE(packets);
        const QList<qint64> printed = test::writeUntilKilled(QStringLiteral(KQ_SENSOR_WRITER), {folder.path()}, packets);
        ASSERT_FALSE(printed.isEmpty());
        EXPECT_EQ(printed.front(), storedBefore);

        SqliteConnection check(path);
        EXPECT_EQ(check.scalar("PRAGMA integrity_check").toString(), "ok");
        const qint64 stored = rows(check, "RobotPositionData");
        // Packets are stored in order without a gap, nothing stored before is lost, and of the
        // packets taken only those of the last wait for a commit may be.
        EXPECT_EQ(check.scalar("SELECT COALESCE(MAX(\"runIndex\") + 1, 0) FROM \"RobotPositionData\"").toLongLong(), stored);
        EXPECT_GE(stored, storedBefore);
        EXPECT_LE(printed.back() + 1 - stored, packetsPerCommit);
        // Whole packets only: as many velocities as positions, each of a run that has both.
        EXPECT_EQ(stored, rows(check, "RobotVelocityData"));
        EXPECT_EQ(check.scalar("SELECT COUNT(*) FROM \"RobotPositionData\" p JOIN \"RobotVelocityData\" v USING (\"runIndex\")").toLongLong(),
                  stored);
        storedBefore = stored;
    }
}

}  // namespace
