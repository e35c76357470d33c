/*
 * Checks what opening the sensor store does with the file it finds: none, garbage, a newer or
 * older schema, a path that cannot be opened, and a large file full of free space. The store opens
 * on first use, so each test prepares the file before it touches RobotSensorData. Raw SQL then
 * inspects the file apart from the store, which works even while storage is off. Calling
 * useStoreIn again stands for a new process, which matters where something is done only at the
 * first open.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/sensors/RobotPositionData.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace kuldar::test {
namespace {

class SensorStoreFile : public SensorStoreTest {
protected:
    // A failed ASSERT leaves only this helper, not the calling test. The file is closed on return,
    // so its bytes are written before the store opens it.
    void writeFile(const QString& path, const QByteArray& bytes) {
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(bytes);
    }
    // A store that works: a packet goes in and its position comes back.
    void expectWorkingStore() {
        // Expects exactly one sample in run 0, so it suits only a store that holds nothing for
        // this program yet. The query also finds a packet that is still waiting for its commit.
        RobotSensorData::setActiveProgramId(QStringLiteral("program"));
        save(Packet().ball(), 1000);
        EXPECT_EQ(RobotPositionData::dataClass().samplesForRun(0).size(), 1u);
    }
};

TEST_F(SensorStoreFile, IsASqliteFileOfSchemaSixInWriteAheadLogModeWithOneIndexedTablePerKind) {
    ASSERT_TRUE(RobotSensorData::sensorDataStore().isOpen());
    EXPECT_EQ(SensorStore::filePath(), QDir(folder.path()).filePath("sensorData.sqlite"));
    EXPECT_TRUE(QFileInfo::exists(SensorStore::filePath()));
    EXPECT_EQ(sql("PRAGMA user_version").toInt(), 6);
    EXPECT_EQ(sql("PRAGMA journal_mode").toString(), "wal");
    for (const char* table : {"RobotAccelerometerData", "RobotAttitudeData", "RobotDistanceData", "RobotGyroData",
                              "RobotPositionData", "RobotVelocityData", "RobotAmbientLightData", "RobotColorData"}) {
        SCOPED_TRACE(table);
        EXPECT_EQ(rows(table), 0);
        // Keeps what follows the first parenthesis of the index definition, so the index may have
        // any name but its columns must come in this order.
        EXPECT_EQ(sql(QStringLiteral("SELECT sql FROM sqlite_master WHERE type = 'index' AND tbl_name = '%1'").arg(table))
                      .toString()
                      .section('(', 1),
                  "\"programId\", \"runIndex\", \"timeStamp\")");
    }
    // The table for ambient light exists although no samples go into it, which makes eight, and
    // there are no further tables.
    EXPECT_EQ(sql("SELECT COUNT(*) FROM sqlite_master WHERE type = 'table'").toInt(), 8);
    expectWorkingStore();
    EXPECT_TRUE(reportedErrors().empty());
}

TEST_F(SensorStoreFile, AFileOfGarbageIsReportedWithItsSizeKeptAsideAndMadeAnewEmpty) {
    writeFile(SensorStore::filePath(), QByteArray(3000, 'x'));
    ASSERT_TRUE(RobotSensorData::sensorDataStore().isOpen());
    ASSERT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(reportedErrors()[0].first, "sensor_db_exception");
    // The size reported is that of the damaged file, 3000 bytes, not of the new one that replaces
    // it.
    EXPECT_EQ(reportedErrors()[0].second.toLongLong(), 3000);
    EXPECT_EQ(sql("PRAGMA user_version").toInt(), 6);
    // The end of the name varies, so the file is found by pattern.
    const QStringList aside = QDir(folder.path()).entryList({"sensorData.sqlite.aside-*"}, QDir::Files);
    ASSERT_EQ(aside.size(), 1);
    QFile kept(folder.filePath(aside.first()));
    ASSERT_TRUE(kept.open(QIODevice::ReadOnly));
    EXPECT_EQ(kept.readAll(), QByteArray(3000, 'x'));
    expectWorkingStore();
}

// A newer version's samples are the user's too: the file is left as it is and this version
// records none.
TEST_F(SensorStoreFile, AFileOfANewerSchemaIsLeftAsItIsAndStorageIsOff) {
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "newer");
        database.setDatabaseName(SensorStore::filePath());
        ASSERT_TRUE(database.open());
        // Storing a version number makes SQLite write the file, so the store meets a valid
        // database whose schema is one above its own.
        QSqlQuery(database).exec("PRAGMA user_version = 7");
    }
    // Qt wants no QSqlDatabase or query object using a connection when it is removed, hence the
    // block above.
    QSqlDatabase::removeDatabase("newer");
    // Taken before the store looks at the file, to compare with the size in the error report.
    const qint64 size = QFileInfo(SensorStore::filePath()).size();
    EXPECT_FALSE(RobotSensorData::sensorDataStore().isOpen());
    EXPECT_TRUE(SensorStore::isStorageOff());
    ASSERT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(reportedErrors()[0].second.toLongLong(), size);
    EXPECT_EQ(sql("PRAGMA user_version").toInt(), 7);
    EXPECT_TRUE(QDir(folder.path()).entryList({"sensorData.sqlite.aside-*"}, QDir::Files).isEmpty());
}

TEST_F(SensorStoreFile, AnOlderSchemaGainsTheMissingTablesAndFieldsAndKeepsItsSamples) {
    {
        QSqlDatabase database = QSqlDatabase::addDatabase("QSQLITE", "older");
        database.setDatabaseName(SensorStore::filePath());
        ASSERT_TRUE(database.open());
        QSqlQuery query(database);
        // A table of schema 5 with only some of the fields, and no tables for the other kinds.
        query.exec("CREATE TABLE RobotPositionData (programId TEXT, runIndex INTEGER, timeStamp REAL, isValid INTEGER, xPosition REAL)");
        query.exec("INSERT INTO RobotPositionData VALUES ('old', 3, 5.0, 1, 12.5)");
        query.exec("PRAGMA user_version = 5");
    }
    QSqlDatabase::removeDatabase("older");
    RobotSensorData::setActiveProgramId(QStringLiteral("old"));
    // The first use of the store since the file was written: it is opened and upgraded here, and
    // the old row already counts as run 3.
    EXPECT_EQ(RobotSensorData::lastRun(), 3);
    const auto samples = RobotPositionData::dataClass().samplesForRun(3);
    ASSERT_EQ(samples.size(), 1u);
    const auto& position = static_cast<const RobotPositionData&>(*samples[0]);
    EXPECT_EQ(position.xPosition, 12.5f);
    // A field the old table lacked reads as 0 for samples stored before the upgrade.
    EXPECT_EQ(position.yPosition, 0.0f);
    EXPECT_EQ(sql("PRAGMA user_version").toInt(), 6);
    EXPECT_EQ(rows("RobotColorData"), 0);
    EXPECT_TRUE(reportedErrors().empty());
}

// The folder cannot be made (a file stands where it should be), so not even a new file opens:
// the application goes on without sensor storage.
TEST_F(SensorStoreFile, WhenNoFileCanBeOpenedTheStoreIsOffAndEveryOperationDoesNothing) {
    writeFile(folder.filePath("blocked"), "not a folder");
    useStoreIn(folder.filePath("blocked/sensors"));

    EXPECT_FALSE(RobotSensorData::sensorDataStore().isOpen());
    EXPECT_TRUE(SensorStore::isStorageOff());
    ASSERT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(reportedErrors()[0].first, "sensor_db_exception");
    // There is no file to measure, so a word stands in place of the size.
    EXPECT_EQ(reportedErrors()[0].second.toString(), "unknown");

    // Goes through the recording, expiry, rekeying and clearing calls; with storage off they must
    // neither fail nor report again.
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    RobotSensorData::cleanUpSensorData();
    save(Packet().ball(), 1000);
    RobotSensorData::resetRunIndex();
    RobotSensorData::expireSensorData();
    RobotSensorData::updateSensorDataFromProgram("program", "other");
    RobotSensorData::clearSensorDataStore();
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    // No value at all, which callers can tell apart from an empty list of models.
    EXPECT_FALSE(RobotSensorData::robotGraphModels().has_value());
    EXPECT_TRUE(RobotPositionData::dataClass().samplesForRun(0).empty());
    EXPECT_EQ(reportedErrors().size(), 1u) << "reported once, not on every use";
}

TEST_F(SensorStoreFile, TheFirstOpenInAProcessCompactsAFileOverTheThresholdWithFreeSpace) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    recordRun(3000, 1000);
    // Deleting rows leaves free pages inside the file instead of shrinking it, which gives the
    // compaction something to reclaim.
    RobotSensorData::clearSensorDataStore();
    SensorStore::closeThreadConnection();
    // Moves everything from the write-ahead log into the main file and empties the log, so that
    // the size read next is that of the whole store.
    sql("PRAGMA wal_checkpoint(TRUNCATE)");
    const qint64 before = QFileInfo(SensorStore::filePath()).size();

    // A new process: under the threshold nothing is done.
    SensorStore::setCompactionThreshold(before);
    useStoreIn(folder.path());
    ASSERT_TRUE(RobotSensorData::sensorDataStore().isOpen());
    // The file is exactly as large as the threshold, which does not count as over it.
    EXPECT_EQ(QFileInfo(SensorStore::filePath()).size(), before);

    // Another one, with a threshold the file is over: compacted once.
    SensorStore::setCompactionThreshold(before / 4);
    useStoreIn(folder.path());
    ASSERT_TRUE(RobotSensorData::sensorDataStore().isOpen());
    // Ending below a quarter of the old size shows that the free pages are really gone from the
    // file.
    EXPECT_LT(QFileInfo(SensorStore::filePath()).size(), before / 4);
    expectWorkingStore();
}

}  // namespace
}  // namespace kuldar::test
