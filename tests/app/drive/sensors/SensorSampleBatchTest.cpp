/*
 * Checks how packets are held in memory and written to the sensor store in groups: when a commit
 * happens, what forces one early, and what becomes of waiting samples when the file is busy or
 * cannot be written. Time is virtual, so a commit falls due only when a test advances the queue.
 * The tests stream packets one millisecond apart and compare the rows found in the file with the
 * number sent. The fixture leaves a run open for recording, so its samples are queried as
 * lastRun() + 1 until resetRunIndex ends it.
 */
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorSampleBatch.h"
#include "app/drive/sensors/SensorStoreChanges.h"
#include "app/platform/store/SqliteConnection.h"
#include "app/platform/store/StoreWriteFailures.h"
#include "link/platform/ManualQueue.h"
#include "tests/app/drive/sensors/SensorTestSupport.h"
#include "tests/app/shell/startup/FaultySqliteFiles.h"
#include "tests/support/OtherSqliteProgram.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <initializer_list>
#include <map>
#include <optional>

using namespace kuldar;
using namespace kuldar::test;
using namespace std::chrono_literals;

namespace {

// Packets a millisecond apart on virtual time, as a robot streaming at 1 kHz sends them.
class SensorSampleBatchTest : public SensorStoreTest {
protected:
    // The virtual queue is installed before the store is set up and removed after it is torn down,
    // so the store lives entirely on virtual time. The last steps choose a program and open a run,
    // ready for packets.
    void SetUp() override {
        MainQueue::install(&queue);
        SensorStoreTest::SetUp();
        RobotSensorData::setActiveProgramId(QStringLiteral("program"));
        RobotSensorData::cleanUpSensorData();
        StoreWriteFailures::setPresenter([this](const QString& title, const QString& message) { told.append(title + ": " + message); });
    }
    // The presenter captures this fixture, so it is removed before the fixture goes away.
    void TearDown() override {
        StoreWriteFailures::setPresenter({});
        SensorStoreTest::TearDown();
        MainQueue::install(nullptr);
    }

    // Streams `packets` ball packets, a millisecond apart.
    void stream(int packets) {
        // The count runs on across calls, so packets of one test get distinct, rising times: after
        // 150 packets the next is stamped 1150. The clock moves after each save, so a commit that
        // falls due includes the packet just saved.
        for (int i = 0; i < packets; ++i) {
            save(Packet().ball(double(sent), 0), 1000 + double(sent));
            ++sent;
            queue.advance(1ms);
        }
    }
    // What another program reading the file finds.
    qint64 positionsOnDisk() const { return rows("RobotPositionData"); }

    ManualQueue queue;
    // Each alert shown to the user, as "title: message".
    QStringList told;
    // Packets streamed so far in this test; clearing the store does not set it back.
    int sent = 0;
};

TEST_F(SensorSampleBatchTest, PacketsAreCommittedTogetherOnceTheOldestHasWaitedATenthOfASecond) {
    // The first packet is saved at 0 ms, so its commit is due at 100 ms and the clock now stands
    // at 99.
    stream(99);
    EXPECT_EQ(positionsOnDisk(), 0);
    // The hundredth packet is saved at 99 ms and goes out with the commit at 100 ms. The next one
    // is saved after that commit and starts a new wait, which ends at 200 ms.
    stream(2);
    EXPECT_EQ(positionsOnDisk(), 100);
    stream(98);
    EXPECT_EQ(positionsOnDisk(), 100);
    stream(1);
    EXPECT_EQ(positionsOnDisk(), 200);
}

// A commit writes each kind's samples several rows a statement: whatever the batch's size, every
// kind keeps every sample, in the order taken, with the values taken.
TEST_F(SensorSampleBatchTest, EveryKindKeepsEverySampleOfABatchInOrderWithItsValues) {
    // At a millisecond a packet, the runs of 163 and 250 packets outlast one commit interval, so
    // they reach the file in several commits; the shorter ones test a single batch of different
    // sizes.
    for (const int packets : {1, 5, 69, 85, 100, 163, 250}) {
        SCOPED_TRACE(packets);
        RobotSensorData::clearSensorDataStore();
        RobotSensorData::cleanUpSensorData();
        std::map<const RobotSensorDataClass*, SensorSamples> taken;
        for (int i = 0; i < packets; ++i) {
            // Colour comes in every third packet only, so that kinds of a batch differ in count.
            Packet packet;
            packet.rover(i, -i).color(i % 256, 7, 255 - i % 256, i % 9, 0.25, i % 3 == 0);
            const RobotSensorDataContainer container(packet, 1000 + i);
            RobotSensorData::saveSensorData(container);
            // Only valid samples are expected back. With 100 packets that is 34 colour samples,
            // from packets 0, 3 and so on to 99, against 100 of each other kind.
            for (const auto& sample : std::initializer_list<std::shared_ptr<const RobotSensorData>>{
                     container.accelerometerData, container.gyroscopeData, container.attitudeData, container.positionData,
                     container.velocityData, container.distanceData, container.colorData})
                if (sample->isValid) taken[&sample->sensorClass()].push_back(sample);
            queue.advance(1ms);
        }
        // Writes whatever the clock has not committed yet, so the comparison below does not depend
        // on the batch size.
        SensorSampleBatch::shared().commit();
        const qint64 run = RobotSensorData::lastRun() + 1;
        // Even a single packet gives all seven kinds, because packet 0 carries a colour.
        ASSERT_EQ(taken.size(), 7u);
        for (const auto& [kind, samples] : taken) {
            SCOPED_TRACE(kind->name().toStdString());
            const auto stored = kind->samplesForRun(run);
            ASSERT_EQ(stored.size(), samples.size());
            for (std::size_t i = 0; i < stored.size(); ++i) {
                EXPECT_EQ(stored[i]->timeStamp, samples[i]->timeStamp) << i;
                EXPECT_EQ(stored[i]->programId, samples[i]->programId) << i;
                EXPECT_EQ(stored[i]->fieldValues(), samples[i]->fieldValues()) << i;
            }
        }
    }
}

TEST_F(SensorSampleBatchTest, TheLastPacketsOfAStreamThatStopsAreCommittedByTheClock) {
    stream(30);
    // The clock reaches 98 ms here and 100 ms after the next advance, when the first packet's wait
    // is over. No further packet is needed to trigger the commit.
    queue.advance(68ms);
    EXPECT_EQ(positionsOnDisk(), 0);
    queue.advance(2ms);
    EXPECT_EQ(positionsOnDisk(), 30);
}

TEST_F(SensorSampleBatchTest, WhoeverOpensTheStoreFindsEveryPacketTakenBefore) {
    struct Case {
        const char* name;
        // Makes the store commit in its own way and returns how many positions are then found.
        std::function<qint64()> read;
    };
    const std::vector<Case> cases{
        {"a run's query", [] { return qint64(RobotPositionData::dataClass().samplesForRun(RobotSensorData::lastRun() + 1).size()); }},
        {"the end of the run", [this] {
             RobotSensorData::resetRunIndex();
             return positionsOnDisk();
         }},
        {"a suspend or a quit", [this] {
             SensorSampleBatch::shared().commit();
             return positionsOnDisk();
         }},
    };
    for (const Case& readBack : cases) {
        SCOPED_TRACE(readBack.name);
        RobotSensorData::clearSensorDataStore();
        RobotSensorData::cleanUpSensorData();
        // Forty packets span 40 ms, less than the commit interval, so it falls to the read below
        // to bring out those still waiting.
        stream(40);
        EXPECT_EQ(readBack.read(), 40);
    }
}

TEST_F(SensorSampleBatchTest, LiveChartsHearEachPacketAsItComesNotAtTheCommit) {
    qint64 announced = 0;
    // Serves as the connection's context: it is destroyed before the counter the lambda refers to,
    // and the connection ends with it.
    QObject listener;
    QObject::connect(&SensorStoreChanges::shared(), &SensorStoreChanges::samplesInserted, &listener,
                     [&](const RobotSensorDataClass* kind, const SensorSamples& samples) {
                         // A packet announces samples of several kinds; counting one kind gives
                         // one per packet.
                         if (kind == &RobotPositionData::dataClass()) announced += qint64(samples.size());
                     });
    stream(10);
    EXPECT_EQ(announced, 10);
    EXPECT_EQ(positionsOnDisk(), 0);
}

// Another program writing the store holds no sample up on its way: they wait, in their order,
// and are all stored once it has done.
TEST_F(SensorSampleBatchTest, WhileAnotherProgramWritesTheStoreSamplesWaitAndNoneIsDropped) {
    // Leaves 100 packets in the file and 50 waiting when the other program takes hold of it.
    stream(150);
    ASSERT_EQ(positionsOnDisk(), 100);
    OtherSqliteProgram other(SensorStore::filePath(), false);
    stream(300);
    queue.advance(1s);
    // A busy file is not a write failure: commits fall due throughout this time, yet recording
    // goes on.
    EXPECT_TRUE(SensorSampleBatch::shared().isRecording());
    other.close();
    queue.advance(SensorSampleBatch::commitInterval);
    EXPECT_EQ(positionsOnDisk(), 450);
    const auto stored = RobotPositionData::dataClass().samplesForRun(RobotSensorData::lastRun() + 1);
    ASSERT_EQ(stored.size(), 450u);
    // Strictly rising times show that no sample was stored twice or out of order, since each
    // packet has its own millisecond.
    for (std::size_t index = 1; index < stored.size(); ++index)
        EXPECT_LT(stored[index - 1]->timeStamp, stored[index]->timeStamp) << index;
    EXPECT_TRUE(reportedErrors().empty());
    EXPECT_TRUE(told.isEmpty());
}

// A full disk, or one that cannot be written, stops recording with one alert that says which and
// where; the run keeps the samples stored before, and the next run records again.
TEST_F(SensorSampleBatchTest, AFullOrReadOnlyDiskStopsRecordingWithOneAlertKeepsTheRunsSamplesAndRecordsTheNextRun) {
    const struct {
        const char* name;
        const char* words;
    } cases[] = {{"full", "Disk Full: The disk holding"}, {"read-only", "Cannot Write: "}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        told.clear();
        RobotSensorData::clearSensorDataStore();
        RobotSensorData::cleanUpSensorData();
        stream(150);
        const qint64 before = positionsOnDisk();
        ASSERT_EQ(before, 100);
        {
            // Both faults act on connections opened from now on, so the one already open has to be
            // closed first.
            SensorStore::closeThreadConnection();
            std::optional<FaultySqliteFiles> full;
            if (QByteArray(c.name) == "full") full.emplace(SensorStore::filePath(), FaultySqliteFiles::Fault::DiskFull);
            else SqliteConnection::setOpenedHook([](SqliteConnection& connection) { connection.exec("PRAGMA query_only = 1"); });
            // Four hundred packets span several commit intervals, yet only one alert may appear.
            stream(400);
            queue.runUntilIdle();
            // The hook is global, so it is removed before the assertions: a failing ASSERT leaves
            // the test at once and would pass the fault on to later tests.
            SqliteConnection::setOpenedHook({});
            EXPECT_FALSE(SensorSampleBatch::shared().isRecording());
            ASSERT_EQ(told.size(), 1);
            EXPECT_TRUE(told.front().startsWith(c.words)) << told.front().toStdString();
            EXPECT_TRUE(told.front().contains(QDir::toNativeSeparators(QFileInfo(SensorStore::filePath()).absolutePath())));
            // Closes the faulty connection while the simulated fault still exists; the end of the
            // block then takes the fault away.
            SensorStore::closeThreadConnection();
        }
        EXPECT_EQ(positionsOnDisk(), before);
        const auto errors = reportedErrors();
        EXPECT_FALSE(errors.empty());
        for (const auto& [type, size] : errors) EXPECT_EQ(type, "sensor_db_exception");

        RobotSensorData::cleanUpSensorData();
        stream(100);
        // Exactly 100 more rows: the 50 packets that were waiting when the disk failed do not turn
        // up in the next run.
        EXPECT_EQ(positionsOnDisk(), before + 100);
        EXPECT_EQ(told.size(), 1);
    }
}

}  // namespace
