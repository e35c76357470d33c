// Sensor packets at 1 kHz into a real store while the live sensor panel is open on its first page
// (the location chart), as on the program screen while a program runs: each packet is saved and
// announced, the page follows the store, frames are drawn at 60 a second and the live value is
// refreshed every 0.3 s. The counter core_at_1kHz is the share of one core the whole pipeline
// costs at a thousand packets a second (the goal is at most 0.10).
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Animator.h"
#include "app/platform/QtMainQueue.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

#include <QApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cmath>

namespace {

using namespace kuldar;
using Values = KDRSensorData::Values;

KDRSensorReadings zunoPacket(long step) {
    const double angle = double(step % 3600) / 10.0;
    return {
        {"accelerometer", KDRSensorDataAccelerometer::initWithData(Values{0.01 * angle, -0.2, 0.98})},
        {"gyroscope", KDRSensorDataGyroscope::initWithData(Values{1.5, -2.5, 36})},
        {"imu", KDRSensorDataAttitude::initWithData(Values{0.5, -1.5, angle})},
        {"locator", KDRSensorDataLocator::initWithData(Values{50 * std::cos(angle), 50 * std::sin(angle)})},
        {"velocity", KDRSensorDataVelocity::initWithData(Values{30 * std::sin(angle), 30 * std::cos(angle)})},
    };
}

void BM_PacketsOntoTheVisibleLivePage(benchmark::State& state) {
    QTemporaryDir folder;
    SensorStore::setDirectory(folder.path());
    ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
    RobotSensorData::setActiveProgramId(QStringLiteral("bench"));
    RobotSensorData::cleanUpSensorData();
    Animator::setMode(Animator::Mode::Immediate);
    std::vector<KDRSensorReadings> prepared;
    for (long step = 0; step < 3600; ++step) prepared.push_back(zunoPacket(step));
    {
        QWidget window;
        window.resize(1000, 700);
        auto* panel = new LiveSensorContainerViewController(&window);
        panel->setGeometry(window.rect());
        window.show();
        panel->loadViewIfNeeded();
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
        QCoreApplication::processEvents();
        LiveSensorViewController* page = panel->sensorViewControllers().front();
        long next = 0;
        for (auto _ : state) {
            const RobotSensorDataContainer container(prepared[std::size_t(next % long(prepared.size()))]);
            RobotSensorData::saveSensorData(container);
            if (++next % 16 == 0) QCoreApplication::processEvents();
            if (next % 300 == 0 && page->chartView()) page->chartView()->updateLiveView();
        }
    }
    RobotSensorData::resetRunIndex();
    SensorStore::closeThreadConnection();
    ChartDescription::setUserNameSource({});
    state.counters["core_at_1kHz"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(BM_PacketsOntoTheVisibleLivePage)->Unit(benchmark::kMicrosecond);

}  // namespace

// Widgets need the application object of the widget kind; the panel draws offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    QtMainQueue queue;
    MainQueue::install(&queue);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    MainQueue::install(nullptr);
    return 0;
}
