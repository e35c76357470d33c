/*
 * Checks how stored sensor samples are grouped into numbered runs per program, which runs are
 * dropped when sensors stop or the store grows too large, and how runs are moved to another
 * program, cleared and read back. The active program, the cached last run and the time origin are
 * static state of RobotSensorData, so the tests choose a program before they record or query. A
 * run goes through cleanUpSensorData, some saves and then resetRunIndex, and only after the last
 * of these does lastRun include it. Reads through samplesForRun concern the active program,
 * whereas raw SQL counts rows of all programs.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotPositionData.h"

#include <set>

namespace kuldar::test {
namespace {

using SensorRuns = SensorStoreTest;

// Finds runs by asking for the numbers 0 to upTo one at a time, for the active program only. A run
// numbered above upTo goes unnoticed, so a test that records more than 21 runs has to pass a
// larger limit.
std::set<qint64> storedRuns(const RobotSensorDataClass& sensorClass, qint64 upTo = 20) {
    std::set<qint64> runs;
    for (qint64 run = 0; run <= upTo; ++run)
        if (!sensorClass.samplesForRun(run).empty()) runs.insert(run);
    return runs;
}

TEST_F(SensorRuns, TheFirstRunOfAProgramIsZeroAndEveryPacketOfARunSharesItsNumber) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    RobotSensorData::cleanUpSensorData();
    save(Packet().ball(), 1000);
    save(Packet().ball(), 1010);
    // Saving does not move the cache: the run keeps one number until sensors stop.
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    // Moves the cache from -1 to 0. Until then packets are filed under lastRun() + 1, which is why
    // both got run 0.
    RobotSensorData::resetRunIndex();
    EXPECT_EQ(RobotSensorData::lastRun(), 0);

    const auto samples = RobotAccelerometerData::dataClass().samplesForRun(0);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_EQ(samples[0]->programId, "program");
    EXPECT_EQ(samples[0]->timeStamp, 1000);
    EXPECT_EQ(samples[1]->timeStamp, 1010);

    recordRun(2, 2000);
    EXPECT_EQ(RobotSensorData::lastRun(), 1);
}

TEST_F(SensorRuns, OnlyPositionSamplesCountSoARunWithoutThemIsJoinedByTheNext) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    // These packets carry no position, so lastRun stays at -1 and the next run is numbered 0
    // again. Run 0 then holds 2 + 2 = 4 accelerometer samples.
    recordRun(2, 1000, Packet().accelerometer(1, 2, 3));
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    recordRun(2, 2000);
    EXPECT_EQ(RobotAccelerometerData::dataClass().samplesForRun(0).size(), 4u);
}

TEST_F(SensorRuns, ChangingTheActiveProgramEvenToItselfResetsTheTimeOriginAndTheRunCache) {
    RobotSensorData::setActiveProgramId(QStringLiteral("a"));
    recordRun(1, 1000);
    RobotSensorData::setActiveProgramId(QStringLiteral("b"));
    // Run numbers are counted per program: b has stored nothing yet, although a already has run 0.
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    recordRun(1, 2000);
    recordRun(1, 3000);

    RobotSensorData::setFirstTimeStamp(500);
    // Going back to a has to give 0, its own last run, and not 1, the last run of b.
    RobotSensorData::setActiveProgramId(QStringLiteral("a"));
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 0);
    EXPECT_EQ(RobotSensorData::lastRun(), 0);
    save(Packet().ball(), 4000);  // run 1, while the cache still says 0
    RobotSensorData::setFirstTimeStamp(500);
    // Setting the id that is already active still rereads the store, which takes the cache from 0
    // to 1. The packet saved just above is found even though no run end came between.
    RobotSensorData::setActiveProgramId(QStringLiteral("a"));
    EXPECT_EQ(RobotSensorData::activeProgramId(), "a");
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 0);
    EXPECT_EQ(RobotSensorData::lastRun(), 1);
}

TEST_F(SensorRuns, StoppingSensorsKeepsTheRunJustRecordedAndTheFourBeforeIt) {
    RobotSensorData::setActiveProgramId(QStringLiteral("other"));
    recordRun(1, 500);
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    // Eight runs get the numbers 0 to 7. When the last one stops, run 7 and the four before it, 3
    // to 6, remain.
    for (int run = 0; run < 8; ++run) recordRun(2, 1000.0 * (run + 1), Packet().rover());
    for (const RobotSensorDataClass* sensorClass : RobotSensorData::allSensorClasses()) {
        SCOPED_TRACE(sensorClass->name().toStdString());
        if (sensorClass->name() == "RobotAmbientLightData") continue;
        EXPECT_EQ(storedRuns(*sensorClass), (std::set<qint64>{3, 4, 5, 6, 7}));
    }
    EXPECT_EQ(rows("RobotAmbientLightData"), 0) << "ambient light is never stored";

    // A run in which nothing was stored keeps the four newest stored runs.
    RobotSensorData::cleanUpSensorData();
    RobotSensorData::resetRunIndex();
    // The empty run takes the place that number 8 would have had, so the five kept are 4 to 8 and
    // run 3 is dropped.
    EXPECT_EQ(storedRuns(RobotPositionData::dataClass()), (std::set<qint64>{4, 5, 6, 7}));

    RobotSensorData::setActiveProgramId(QStringLiteral("other"));
    EXPECT_EQ(storedRuns(RobotPositionData::dataClass()), (std::set<qint64>{0})) << "other programs are untouched";
}

// Runs of two programs, interleaved in time; the threshold counts distance samples.
class SensorExpiry : public SensorStoreTest {
protected:
    void SetUp() override {
        SensorStoreTest::SetUp();
        double time = 1000;
        // Records a0, b0, a1, b1, a2 and b2, starting at 1000, 1100 and so on up to 1500. With
        // three samples each that makes 18 rows of every kind the tests count.
        for (int run = 0; run < 3; ++run) {
            for (const char* program : {"a", "b"}) {
                RobotSensorData::setActiveProgramId(QString::fromLatin1(program));
                recordRun(3, time, Packet().rover());
                time += 100;
            }
        }
        ASSERT_EQ(rows("RobotDistanceData"), 18);
        // Forgets events from the set-up, so that the tests count only the errors reported by
        // their own expiry.
        analytics.events.clear();
    }
};

TEST_F(SensorExpiry, ExactlyAtTheThresholdNothingIsDeleted) {
    // The table holds exactly 18 distance samples: the threshold is the largest count allowed, not
    // the first one refused.
    RobotSensorData::setExpiryThreshold(18);
    RobotSensorData::expireSensorData();
    EXPECT_EQ(rows("RobotDistanceData"), 18);
    EXPECT_TRUE(reportedErrors().empty());
}

TEST_F(SensorExpiry, OneOverTheThresholdDeletesTheRunOfTheOldestAndEverythingOlderInEveryKind) {
    // Newest first, position 16 is the second sample of the oldest run (program a, run 0).
    RobotSensorData::setExpiryThreshold(16);
    // Positions count from 0: 0 to 14 are the five newer runs and 15 to 17 the oldest. That run is
    // deleted whole, which leaves 15 rows and not 16.
    RobotSensorData::expireSensorData();
    ASSERT_EQ(reportedErrors().size(), 1u);
    EXPECT_EQ(reportedErrors()[0].first, "sensor_db_shrink");
    // The reported size is the number of distance samples before the deletion.
    EXPECT_EQ(reportedErrors()[0].second.toLongLong(), 18);
    EXPECT_EQ(rows("RobotDistanceData"), 15);
    EXPECT_EQ(rows("RobotColorData"), 15);
    EXPECT_EQ(sql("SELECT MIN(timeStamp) FROM RobotAccelerometerData").toDouble(), 1100);

    // Position 10 falls in program a's second run: it goes, and program b's first run, older.
    RobotSensorData::setExpiryThreshold(10);
    // Of the 15 rows left, b2 has positions 0 to 2, a2 3 to 5, b1 6 to 8 and a1 9 to 11. Deleting
    // a1 and the older b0 leaves 9 rows, the oldest from b1 at 1300. Age decides across programs,
    // whichever is active.
    RobotSensorData::expireSensorData();
    EXPECT_EQ(rows("RobotDistanceData"), 9);
    EXPECT_EQ(rows("RobotGyroData"), 9);
    EXPECT_EQ(sql("SELECT MIN(timeStamp) FROM RobotPositionData").toDouble(), 1300);
}

TEST_F(SensorRuns, RekeyingMovesEveryRunOfEveryKindToTheNewProgram) {
    RobotSensorData::setActiveProgramId(QStringLiteral("local"));
    recordRun(2, 1000, Packet().rover());
    recordRun(2, 2000, Packet().rover());
    // Only the stored rows change their program. The active id stays "local", so the test has to
    // switch to "uploaded" itself before it can ask for that program's last run.
    RobotSensorData::updateSensorDataFromProgram("local", "uploaded");
    EXPECT_EQ(RobotSensorData::activeProgramId(), "local");
    EXPECT_EQ(sql("SELECT COUNT(*) FROM RobotPositionData WHERE programId = 'local'").toInt(), 0);
    RobotSensorData::setActiveProgramId(QStringLiteral("uploaded"));
    // The runs keep their numbers 0 and 1 under the new id, and two runs of two packets give the 4
    // rows expected per table below.
    EXPECT_EQ(RobotSensorData::lastRun(), 1);
    for (const char* table : {"RobotAccelerometerData", "RobotAttitudeData", "RobotDistanceData", "RobotGyroData",
                              "RobotPositionData", "RobotVelocityData", "RobotColorData"})
        EXPECT_EQ(sql(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE programId = 'uploaded'").arg(table)).toInt(), 4) << table;
}

TEST_F(SensorRuns, ClearingEmptiesEveryKindAndTheRunCache) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    recordRun(2, 1000, Packet().rover());
    ASSERT_EQ(RobotSensorData::lastRun(), 0);
    RobotSensorData::clearSensorDataStore();
    // The cache is reset by the clearing itself, with no call to resetRunIndex or
    // setActiveProgramId.
    EXPECT_EQ(RobotSensorData::lastRun(), -1);
    for (const RobotSensorDataClass* sensorClass : RobotSensorData::allSensorClasses())
        EXPECT_EQ(rows(sensorClass->name().toLatin1().constData()), 0);
}

TEST_F(SensorRuns, ASampleReadFromTheStoreKnowsWhetherItIsStillThere) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    recordRun(2, 1000);
    const auto samples = RobotAccelerometerData::dataClass().samplesForRun(0);
    ASSERT_EQ(samples.size(), 2u);
    EXPECT_TRUE(samples[0]->isStillStored());
    RobotSensorData::clearSensorDataStore();
    // The same run again, at another time: the old sample is gone all the same.
    recordRun(1, 1005);
    // The new sample has the same program and, as numbering began again, the same run 0. Only its
    // time, 1005 instead of 1000, tells the two apart.
    EXPECT_FALSE(samples[0]->isStillStored());
}

TEST_F(SensorRuns, RelativeTimeCountsWholeMillisecondsFromTheFirstSampleOfTheRun) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    RobotSensorData::cleanUpSensorData();
    save(Packet().ball(), 1000.25);
    save(Packet().ball(), 1500.9);
    RobotSensorData::resetRunIndex();

    // The recorded screen starts without an origin: the run's first sample sets it.
    RobotSensorData::resetFirstTimestamp();
    const auto samples = RobotDistanceData::dataClass().samplesForRun(0);
    ASSERT_EQ(samples.size(), 2u);
    // This call also sets the origin, to 1000.25. The difference is 500.65 and its fraction is cut
    // off; rounding would give 501.
    EXPECT_EQ(samples[1]->relativeTimeStampForRun(0), 500);
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 1000.25);
    EXPECT_EQ(samples[0]->relativeTimeStampForRun(0), 0);
    EXPECT_EQ(samples[0]->firstDataPointForRun(0)->timeStamp, 1000.25);
    EXPECT_EQ(samples[0]->firstDataPointForRun(7), nullptr);

    // With no sample in the run the origin stays unset.
    RobotSensorData::resetFirstTimestamp();
    // Run 7 has no first sample to take an origin from, so the time is counted from 0 and 1500.9
    // becomes 1500.
    EXPECT_EQ(samples[1]->relativeTimeStampForRun(7), 1500);
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 0);
}

}  // namespace
}  // namespace kuldar::test
