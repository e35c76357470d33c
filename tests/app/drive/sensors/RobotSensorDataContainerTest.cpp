/*
 * Checks how one robot packet becomes eight sensor samples, and what happens to them afterwards. A
 * packet is put together with the builder, handed to a container with a time stamp, and then
 * either turned into the dictionary for the user's program or saved to the store, which announces
 * the new samples by signal. Active program, run index, first time stamp and distance totals are
 * static state behind RobotSensorData, so the tests set the program and call cleanUpSensorData
 * before they build the packets that depend on them. The last two tests repeat the path from
 * worker threads, each of which closes its own store connection.
 */
#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotAmbientLightData.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotColorData.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorStoreChanges.h"
#include "tests/support/SpinUntil.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QJsonDocument>
#include <QThread>
#include <QTimeZone>

#include <algorithm>
#include <map>
#include <thread>

namespace kuldar::test {
namespace {

using Container = SensorStoreTest;

// The pointers are borrowed from the container, so the container must be a named object that
// outlives the loop over them.
std::vector<const RobotSensorData*> samplesOf(const RobotSensorDataContainer& c) {
    return {c.accelerometerData.get(), c.attitudeData.get(),    c.distanceData.get(),     c.gyroscopeData.get(),
            c.positionData.get(),      c.velocityData.get(),    c.ambientLightData.get(), c.colorData.get()};
}

TEST_F(Container, TheDictionaryIsTheProgramsSensorObjectWithItsExactKeysAndNumbers) {
    // Later builder calls replace what rover() put in: the gyroscope, attitude and colour below
    // are the overriding values, while locator (1, 2), velocity (3, 4) and light 80 remain the
    // rover's own.
    const RobotSensorDataContainer rover(
        Packet().rover().gyroscope(1, 2, 3).accelerometer(0.1, -0.5, 1).attitude(10, 20, 30, "imu").color(255, 0, 12, 3, 0.9),
        1000);
    // Distance has no entry here, and neither have the colour's index and confidence. QVariantMap
    // and QJsonObject both keep their keys sorted, which makes the text comparable as one string.
    const QVariantMap dictionary = rover.sensorDataDictionary();
    // Compared as the program's JavaScript sees it: numbers widened from single precision.
    EXPECT_EQ(QJsonDocument::fromVariant(dictionary).toJson(QJsonDocument::Compact),
              R"({"accelerometer":{"x":0.10000000149011612,"y":-0.5,"z":1},"ambientLight":80,)"
              R"("attitude":{"pitch":10,"roll":20,"yaw":30},"colorDetection":{"b":12,"g":0,"r":255},)"
              R"("gyroscope":{"pitch":1,"roll":2,"yaw":3},"locator":{"x":1,"y":2},"velocity":{"x":3,"y":4}})");
    // The JSON text prints 255 alike for an integer and a double, so the stored types need checks
    // of their own.
    EXPECT_EQ(dictionary["colorDetection"].toMap()["r"].typeId(), QMetaType::Int);
    EXPECT_EQ(dictionary["ambientLight"].typeId(), QMetaType::Double) << "a bare number, not an object";

    // A group missing from the packet leaves its key out altogether: the ball packet has neither
    // ambientLight nor colorDetection.
    EXPECT_EQ(QJsonDocument::fromVariant(RobotSensorDataContainer(Packet().ball(), 1000).sensorDataDictionary())
                  .object()
                  .keys(),
              (QStringList{"accelerometer", "attitude", "gyroscope", "locator", "velocity"}));
    // The last argument marks the colour reading invalid; its numbers are in the packet, yet no
    // colorDetection key may appear.
    const RobotSensorDataContainer invalidColor(Packet().color(1, 2, 3, 4, 5, false), 1000);
    EXPECT_TRUE(invalidColor.sensorDataDictionary().isEmpty());
}

TEST_F(Container, APacketWithoutGroupsGivesEightInvalidSamplesAndAnEmptyDictionary) {
    const RobotSensorDataContainer empty(Packet(), 1000);
    // Missing groups still give sample objects, so callers can read isValid without a null check.
    // The assertion comes first because the next line dereferences the pointer.
    for (const RobotSensorData* sample : samplesOf(empty)) {
        ASSERT_NE(sample, nullptr);
        EXPECT_FALSE(sample->isValid) << sample->sensorClass().name().toStdString();
    }
    EXPECT_TRUE(empty.sensorDataDictionary().isEmpty());
}

TEST_F(Container, EverySampleOfAPacketCarriesItsTimeProgramAndRunAndTheFirstPacketSetsTheOrigin) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    // This run takes index 0, which is why the samples below expect index 1. Its time stamp 10
    // must also not survive the clean-up as the origin.
    recordRun(1, 10);
    RobotSensorData::cleanUpSensorData();
    const RobotSensorDataContainer first(Packet().rover(), 1234.5);
    for (const RobotSensorData* sample : samplesOf(first)) {
        EXPECT_EQ(sample->timeStamp, 1234.5);
        EXPECT_EQ(sample->programId, "program");
        EXPECT_EQ(sample->runIndex, 1);
    }
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 1234.5);
    // Building a container is enough to set the origin, without saving it, but only while none is
    // set: 1300 leaves 1234.5 in place.
    const RobotSensorDataContainer later(Packet().rover(), 1300);
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), 1234.5);
}

TEST_F(Container, ItsTimeStampIsMillisecondsSinceTheStartOf2001) {
    const QDateTime reference(QDate(2001, 1, 1), QTime(0, 0), QTimeZone::utc());
    const double expected = double(reference.msecsTo(QDateTime::currentDateTimeUtc()));
    // A minute of tolerance covers the time that passes between the two clock readings on a slow
    // machine.
    EXPECT_NEAR(RobotSensorDataContainer::currentTimeStamp(), expected, 60'000);
    // Without an explicit time the container stamps its samples with the current time.
    const RobotSensorDataContainer now{Packet().ball()};
    EXPECT_NEAR(now.positionData->timeStamp, expected, 60'000);
}

TEST_F(Container, SavingStoresTheValidSamplesButNeverAmbientLight) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    save(Packet().rover(), 1000);
    save(Packet().rover().color(1, 2, 3, 4, 5, false), 1010);
    save(Packet().ambientLight(4), 1020);
    // The first packet stores seven kinds, the second the same without its invalid colour, and the
    // third nothing, since it holds light alone. That gives 2 for the common kinds, 1 for colour
    // and 0 for light.
    const std::map<QString, qint64> expected{
        {"RobotAccelerometerData", 2}, {"RobotAttitudeData", 2}, {"RobotDistanceData", 2},     {"RobotGyroData", 2},
        {"RobotPositionData", 2},      {"RobotVelocityData", 2}, {"RobotAmbientLightData", 0}, {"RobotColorData", 1},
    };
    for (const auto& [table, count] : expected) EXPECT_EQ(rows(table.toLatin1().constData()), count) << table.toStdString();

    // Reads the colour back from the store: the one row must be the first packet's 10, 20, 30 with
    // index 4, not the invalid 1, 2, 3 of the second.
    const auto colors = RobotColorData::dataClass().samplesForRun(0);
    ASSERT_EQ(colors.size(), 1u);
    const auto& color = static_cast<const RobotColorData&>(*colors[0]);
    EXPECT_EQ((std::array{color.red, color.green, color.blue, color.index}), (std::array{10, 20, 30, 4}));
    EXPECT_EQ(color.confidence, 0.5f);
    EXPECT_TRUE(color.isValid);
}

// The live charts follow the store through its signal; it arrives on the main thread, after the
// save's commit, also when the packet was saved on another thread.
TEST_F(Container, EachSaveAnnouncesItsSamplesPerKindOnTheMainThread) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    std::vector<std::pair<QString, size_t>> announced;
    std::vector<qint64> storedWhenAnnounced;
    bool onMainThread = true;
    // Context object of the connection. It is declared after the variables the lambda captures by
    // reference, so it is destroyed first and takes the connection with it before they go.
    QObject receiver;
    QObject::connect(&SensorStoreChanges::shared(), &SensorStoreChanges::samplesInserted, &receiver,
                     [&](const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
                         announced.emplace_back(sensorClass->name(), samples.size());
                         onMainThread = onMainThread && QThread::currentThread() == QCoreApplication::instance()->thread();
                         // Querying the store from inside the slot proves the commit came first:
                         // the row just announced must already be counted.
                         if (sensorClass == &RobotColorData::dataClass())
                             storedWhenAnnounced.push_back(RobotColorData::dataClass().samplesForRun(0).size());
                     });

    // A locator reading feeds two kinds, position and distance, so two groups make three
    // announcements. They are checked without spinning, as this save runs on the main thread.
    save(Packet().locator(1, 1).color(1, 2, 3, 4, 5), 1000);
    EXPECT_EQ(announced, (std::vector<std::pair<QString, size_t>>{
                             {"RobotPositionData", 1}, {"RobotDistanceData", 1}, {"RobotColorData", 1}}));

    announced.clear();
    // The store connection belongs to the thread that used it, so the worker closes it before it
    // ends.
    std::thread worker([] { save(Packet().rover(), 1010); SensorStore::closeThreadConnection(); });
    worker.join();
    // Joining has blocked the main thread, so the announcements are delivered while it spins here.
    // Seven are due: the rover's eight kinds without ambient light.
    spinUntil([&] { return announced.size() == 7; });
    EXPECT_EQ(announced.size(), 7u);
    EXPECT_EQ(announced.front().first, "RobotAccelerometerData");
    EXPECT_TRUE(onMainThread);
    // One colour row was stored at the first announcement and two at the second.
    EXPECT_EQ(storedWhenAnnounced, (std::vector<qint64>{1, 2}));
}

// The packet queue splits packets on several threads at once: each distance step and each
// setting of the first time stamp is one unit, and each thread saves through its own connection.
TEST_F(Container, PacketsBuiltAndSavedOnSeveralThreadsAtOnceLoseNoDistanceAndNoSample) {
    RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    RobotSensorData::cleanUpSensorData();
    // Being constexpr, both counts can be read in the worker lambda without a capture.
    constexpr int threads = 4;
    constexpr int packets = 150;
    // Sized before the threads start; each worker appends to its own inner vector, so no lock is
    // needed.
    std::vector<std::vector<std::pair<float, float>>> seen(threads);  // (x, x distance) per packet
    std::vector<std::thread> workers;
    for (int t = 0; t < threads; ++t) {
        // The thread number is captured by value because the loop goes on changing it while the
        // worker runs.
        workers.emplace_back([t, &seen] {
            for (int i = 0; i < packets; ++i) {
                // Every packet is somewhere else, so every step adds at least 1.
                const double x = t * packets + i + 1;
                // x runs from 1 to 600 over all threads, for example 301 for thread 2's first
                // packet, and the time stamps from 1001 to 1600.
                const RobotSensorDataContainer container(Packet().locator(x, 0).velocity(1, 1), 1000.0 + x);
                seen[size_t(t)].emplace_back(container.positionData->xPosition, container.distanceData->xDistance);
                RobotSensorData::saveSensorData(container);
            }
            SensorStore::closeThreadConnection();
        });
    }
    for (auto& worker : workers) worker.join();

    // In the order the steps ran, each total is the one before plus the step's move.
    std::vector<std::pair<float, float>> steps;
    for (const auto& thread : seen) steps.insert(steps.end(), thread.begin(), thread.end());
    // Every step adds at least 1, so no two totals are equal and sorting by total restores the
    // order in which the steps ran, whatever thread ran them.
    std::sort(steps.begin(), steps.end(), [](const auto& a, const auto& b) { return a.second < b.second; });
    // The clean-up put the last position back to (0, 0), so the first step is measured from there.
    float lastX = 0;
    float total = 0;
    for (const auto& [x, distance] : steps) {
        // If the steps ran as x = 1, 301, 2, the totals must be 1, 301, 600. A step that worked
        // from a stale position or total would break the chain. Exact comparison holds because the
        // totals are whole numbers below 360,000, which a float represents exactly.
        ASSERT_EQ(distance, total + std::fabs(x - lastX));
        total = distance;
        lastX = x;
    }
    EXPECT_EQ(rows("RobotPositionData"), threads * packets);
    EXPECT_EQ(rows("RobotVelocityData"), threads * packets);
    // Which packet came first is not fixed, so any whole stamp from 1001 to 1600 is accepted.
    const double first = RobotSensorData::firstTimeStamp();
    EXPECT_TRUE(first >= 1001 && first <= 1000 + threads * packets && first == std::floor(first));
}

}  // namespace
}  // namespace kuldar::test
