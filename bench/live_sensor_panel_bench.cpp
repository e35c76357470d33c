// Sensor packets at 1 kHz into a real store while the live sensor panel is open on its first page
// (the location chart), as on the program screen while a program runs: each packet is saved and
// announced, the page follows the store and takes what arrived once a chart tick, the screen
// shows what changed at up to 60 frames a second and the live value is refreshed every 0.3 s. Time is virtual (a packet is a
// millisecond), so the charts' frame tick and refresh fall where they would at a real 1 kHz
// however fast the machine runs the loop. The run holds two seconds of packets before timing
// starts, so the path is at its size limit throughout. The counter core_at_1kHz is the share of
// one core the whole pipeline (every thread of the process) costs at a thousand packets a second
// (the goal is at most 0.10); frames_per_s is how often a chart was drawn anew in that time, so
// that a smoother chart is never mistaken for a cheaper one.
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataContainer.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Animator.h"
#include "link/platform/ManualQueue.h"

#include "sdk/sensors/KDRSensorDataAccelerometer.h"
#include "sdk/sensors/KDRSensorDataAttitude.h"
#include "sdk/sensors/KDRSensorDataGyroscope.h"
#include "sdk/sensors/KDRSensorDataLocator.h"
#include "sdk/sensors/KDRSensorDataVelocity.h"

#include <QApplication>
#include <QEvent>
#include <QGraphicsView>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <chrono>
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

// Screen updates in which a chart was painted: the charts are the page's graphics views, and
// several of them painted in one update make one frame.
class ChartFrames : public QObject {
public:
    ChartFrames() { qApp->installEventFilter(this); }
    ~ChartFrames() override { qApp->removeEventFilter(this); }

    // Ends a screen update.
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

// One packet a millisecond of virtual time; the screen updated every sixteenth.
class Stream {
public:
    Stream(ManualQueue& queue, const std::vector<KDRSensorReadings>& packets) : queue_(queue), packets_(packets) {}

    void next() {
        const RobotSensorDataContainer container(packets_[std::size_t(sent_ % long(packets_.size()))]);
        RobotSensorData::saveSensorData(container);
        queue_.advance(std::chrono::milliseconds(1));
        if (++sent_ % 16 == 0) {
            QCoreApplication::processEvents();
            frames_.screenUpdated();
        }
    }
    // Frames drawn since the count was last restarted.
    long frames() const { return frames_.count() - framesBefore_; }
    void restartFrameCount() { framesBefore_ = frames_.count(); }

private:
    ManualQueue& queue_;
    const std::vector<KDRSensorReadings>& packets_;
    long sent_ = 0;
    ChartFrames frames_;
    long framesBefore_ = 0;
};

void BM_PacketsOntoTheVisibleLivePage(benchmark::State& state) {
    ManualQueue queue;
    MainQueue::install(&queue);
    QTemporaryDir folder;
    SensorStore::setDirectory(folder.path());
    ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
    RobotSensorData::setActiveProgramId(QStringLiteral("bench"));
    RobotSensorData::cleanUpSensorData();
    Animator::setMode(Animator::Mode::Immediate);
    std::vector<KDRSensorReadings> prepared;
    for (long step = 0; step < 3600; ++step) prepared.push_back(zunoPacket(step));
    long frames = 0;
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
        queue.runUntilIdle();
        Stream stream(queue, prepared);
        for (int packet = 0; packet < 2000; ++packet) stream.next();
        stream.restartFrameCount();
        for (auto _ : state) stream.next();
        frames = stream.frames();
    }
    RobotSensorData::resetRunIndex();
    SensorStore::closeThreadConnection();
    ChartDescription::setUserNameSource({});
    MainQueue::install(nullptr);
    state.counters["core_at_1kHz"] =
        benchmark::Counter(double(state.iterations()) / 1000.0, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
    // A packet is a millisecond of virtual time.
    state.counters["frames_per_s"] = double(frames) * 1000.0 / double(state.iterations());
}
BENCHMARK(BM_PacketsOntoTheVisibleLivePage)->Unit(benchmark::kMicrosecond)->MeasureProcessCPUTime()->Iterations(10000);

}  // namespace

// Widgets need the application object of the widget kind; the panel draws offscreen.
int main(int argc, char** argv) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication application(argc, argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
