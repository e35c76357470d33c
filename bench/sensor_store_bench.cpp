// Sensor packets at the robots' streaming rate, as the program runtime handles them while a
// program runs: each packet becomes a container of eight samples, its valid samples go into a
// real store on disk, and the program's sensor object is built (as the runtime hands it to the script). Time is virtual (a packet is a
// millisecond), so the store's commits fall where they would at a real 1 kHz. The counter core_at_1kHz is the
// share of one core that a thousand packets a second cost (the goal is at most 0.10).
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/drive/sensors/SensorStoreChanges.h"
#include "link/platform/ManualQueue.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAmbientLight.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataColorDetection.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using kuldar::MainQueue;
using kuldar::RobotSensorData;
using kuldar::RobotSensorDataContainer;
using kuldar::SensorStore;
using Values = KDRSensorData::Values;

// What the rover streams, the richest packet: seven groups, the robot driving in a circle.
KDRSensorReadings roverPacket(long step) {
    const double angle = double(step % 3600) / 10.0;
    return {
        {"accelerometer", KDRSensorDataAccelerometer::initWithData(Values{0.01 * angle, -0.2, 0.98})},
        {"gyroscope", KDRSensorDataGyroscope::initWithData(Values{1.5, -2.5, 36})},
        {"imu", KDRSensorDataAttitude::initWithData(Values{0.5, -1.5, angle})},
        {"locator", KDRSensorDataLocator::initWithData(Values{50 * std::cos(angle), 50 * std::sin(angle)})},
        {"velocity", KDRSensorDataVelocity::initWithData(Values{30 * std::sin(angle), 30 * std::cos(angle)})},
        {"ambientLight", KDRSensorDataAmbientLight::initWithData(Values{120})},
        {"colorDetection", KDRSensorDataColorDetection::initWithData(Values{200, 40, 30, 2, 0.8}, true)},
    };
}

// A store of the benchmark's own, with a program running, on a main queue of virtual time.
class RunningProgram {
public:
    RunningProgram() {
        MainQueue::install(&queue_);
        SensorStore::setDirectory(folder_.path());
        RobotSensorData::setActiveProgramId(QStringLiteral("bench"));
        RobotSensorData::cleanUpSensorData();
    }
    ~RunningProgram() {
        RobotSensorData::resetRunIndex();
        SensorStore::closeThreadConnection();
        MainQueue::install(nullptr);
    }

    void tick() { queue_.advance(std::chrono::milliseconds(1)); }

private:
    kuldar::ManualQueue queue_;
    QTemporaryDir folder_;
};

void reportCoreShare(benchmark::State& state) {
    state.counters["core_at_1kHz"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

// The packets prepared beforehand: their decoding belongs to the toy layer's benchmarks.
std::vector<KDRSensorReadings> packets() {
    std::vector<KDRSensorReadings> all;
    for (long step = 0; step < 3600; ++step) all.push_back(roverPacket(step));
    return all;
}

void BM_PacketsIntoTheStore(benchmark::State& state) {
    const auto prepared = packets();
    RunningProgram program;
    size_t next = 0;
    for (auto _ : state) {
        const RobotSensorDataContainer container(prepared[next++ % prepared.size()]);
        RobotSensorData::saveSensorData(container);
        benchmark::DoNotOptimize(container.sensorObject());
        program.tick();
    }
    reportCoreShare(state);
}
BENCHMARK(BM_PacketsIntoTheStore);

// The same with a live chart listening: every save announces its samples.
void BM_PacketsIntoTheStoreWithALiveListener(benchmark::State& state) {
    const auto prepared = packets();
    RunningProgram program;
    QObject listener;
    long announced = 0;
    QObject::connect(&kuldar::SensorStoreChanges::shared(), &kuldar::SensorStoreChanges::samplesInserted, &listener,
                     [&](auto*, const auto& samples) { announced += long(samples.size()); });
    size_t next = 0;
    for (auto _ : state) {
        const RobotSensorDataContainer container(prepared[next++ % prepared.size()]);
        RobotSensorData::saveSensorData(container);
        benchmark::DoNotOptimize(container.sensorObject());
        program.tick();
    }
    benchmark::DoNotOptimize(announced);
    reportCoreShare(state);
}
BENCHMARK(BM_PacketsIntoTheStoreWithALiveListener);

}  // namespace
