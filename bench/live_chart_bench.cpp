// Sensor packets at 1 kHz into a real store while two live charts follow it side by side: the
// location chart with its path at the size limit, and the accelerometer's lines over the wide
// page's ten seconds. Time is virtual (a packet is a millisecond) and the screen is updated
// every sixteenth, as at 60 frames a second, so the charts' frame tick falls where it would at a
// real 1 kHz however fast the machine runs the loop. core_at_1kHz is the share of one core the
// whole pipeline (every thread of the process) costs at a thousand packets a second;
// frames_per_s counts the screen updates in which a chart was painted, so that a chart drawn
// more often is never mistaken for one that costs more per packet.
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/sensors/RobotAccelerometerData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "link/platform/ManualQueue.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataLocator.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QHBoxLayout>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>

namespace {

using namespace kuldar;
using Values = KDRSensorData::Values;

KDRSensorReadings packet(long step) {
    const double angle = double(step % 3600) / 10.0;
    return {
        {"accelerometer", KDRSensorDataAccelerometer::initWithData(Values{0.01 * angle, -0.2 * std::sin(angle), 0.98})},
        {"locator", KDRSensorDataLocator::initWithData(Values{50 * std::cos(angle), 50 * std::sin(angle)})},
    };
}

// Screen updates in which a chart was painted (the charts are graphics views).
class ChartFrames : public QObject {
public:
    ChartFrames() { qApp->installEventFilter(this); }
    ~ChartFrames() override { qApp->removeEventFilter(this); }

    void screenUpdated() {
        if (painted_) ++count_;
        painted_ = false;
    }
    long count() const { return count_; }

    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Paint && qobject_cast<QGraphicsView*>(watched->parent())) painted_ = true;
        return false;
    }

private:
    bool painted_ = false;
    long count_ = 0;
};

void BM_PacketsOntoTwoLiveCharts(benchmark::State& state) {
    ManualQueue queue;
    MainQueue::install(&queue);
    QTemporaryDir folder;
    SensorStore::setDirectory(folder.path());
    ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
    RobotSensorData::setActiveProgramId(QStringLiteral("bench"));
    RobotSensorData::cleanUpSensorData();
    std::vector<KDRSensorReadings> prepared;
    for (long step = 0; step < 3600; ++step) prepared.push_back(packet(step));
    long frames = 0;
    {
        QWidget window;
        window.resize(1000, 420);
        auto* layout = new QHBoxLayout(&window);
        const qint64 run = RobotSensorData::lastRun() + 1;
        auto* location = new RobotSensorLocationGraphView;
        location->configureWithChartableData(&RobotPositionData::dataClass(), true, run, 10000, QStringLiteral("Location"));
        auto* lines = new RobotSensorLineChartView;
        lines->configureWithChartableData(&RobotAccelerometerData::dataClass(), true, run, 10000, QStringLiteral("Accelerometer"));
        layout->addWidget(location);
        layout->addWidget(lines);
        window.show();
        QCoreApplication::processEvents();
        queue.runUntilIdle();
        location->resumeLiveStreaming();
        lines->resumeLiveStreaming();
        ChartFrames painted;
        long sent = 0;
        const auto next = [&] {
            RobotSensorData::saveSensorData(RobotSensorDataContainer(prepared[std::size_t(sent % long(prepared.size()))]));
            queue.advance(std::chrono::milliseconds(1));
            if (++sent % 16 == 0) {
                QCoreApplication::processEvents();
                painted.screenUpdated();
            }
        };
        for (int warm = 0; warm < 2000; ++warm) next();
        const long before = painted.count();
        for (auto _ : state) next();
        frames = painted.count() - before;
    }
    RobotSensorData::resetRunIndex();
    SensorStore::closeThreadConnection();
    ChartDescription::setUserNameSource({});
    MainQueue::install(nullptr);
    state.counters["core_at_1kHz"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    state.counters["frames_per_s"] = double(frames) * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_PacketsOntoTwoLiveCharts)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->Iterations(10000);

}  // namespace

// Widgets need the application object of the widget kind; the charts draw offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
