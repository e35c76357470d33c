#pragma once

#include "tests/app/drive/sensors/SensorTestSupport.h"

#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/LineChartLegendDelegate.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/drive/charts/SensorChartInteration.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/platform/Resources.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/ManualQueue.h"

#include <QCoreApplication>
#include <QLocale>
#include <QVBoxLayout>
#include <QWidget>

#include <chrono>
#include <cmath>
#include <memory>
#include <vector>

namespace kuldar::test {

// 2024-02-19, in the store's milliseconds since 2001.
inline constexpr double recordingStart = 730'000'000'000;

// Charts over a store of their own in a temporary folder, with the shipped bundle (colours,
// fonts, texts), English (US) numbers and dates, a main queue on virtual time and no signed-in
// user. Runs are recorded as the robot wrapper does, packet by packet through the container.
class ChartTest : public SensorStoreTest {
protected:
    void SetUp() override {
        SensorStoreTest::SetUp();
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
        MainQueue::install(&queue);
        ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
        RobotSensorData::setActiveProgramId(QStringLiteral("program"));
    }
    void TearDown() override {
        ChartDescription::setUserNameSource({});
        MainQueue::install(nullptr);
        QLocale::setDefault(QLocale::c());
        SensorStoreTest::TearDown();
    }

    // A ball robot driving in a wavy loop: packet `i` of a run.
    static Packet packet(int i) {
        const double t = i / 10.0;
        Packet packet;
        packet.accelerometer(0.3 * std::sin(t), 0.2 * std::cos(1.3 * t), 1 + 0.1 * std::sin(2 * t))
            .gyroscope(40 * std::sin(0.7 * t), 25 * std::cos(t), 60 * std::sin(0.4 * t))
            .attitude(10 * std::sin(t), 5 * std::cos(t), 90 + 30 * std::sin(0.3 * t))
            .locator(50 * std::sin(0.2 * t), 40 * std::cos(0.2 * t))
            .velocity(30 * std::sin(0.5 * t), 20 * std::cos(0.5 * t));
        return packet;
    }
    // Sensors start: the run after the last one begins.
    static void startSensors() { RobotSensorData::cleanUpSensorData(); }
    // A packet of the running recording, `i` intervals after its start.
    static void savePacket(int i, double intervalMs = 100) { save(packet(i), recordingStart + i * intervalMs); }
    // A whole run of `packets` packets, then sensors stop; answers its run number.
    static qint64 recordRunOf(int packets, double intervalMs = 100) {
        startSensors();
        for (int i = 0; i < packets; ++i) savePacket(i, intervalMs);
        RobotSensorData::resetRunIndex();
        return RobotSensorData::lastRun();
    }

    // Live charts take what the store announced once a frame.
    void nextFrame() { queue.advance(RobotChartView::frameInterval); }

    // Shows `chart` alone in a window of `size`.
    QWidget& show(QWidget* chart, QSize size = {420, 320}) {
        window = std::make_unique<QWidget>();
        window->resize(size);
        auto* layout = new QVBoxLayout(window.get());
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(chart);
        window->show();
        QCoreApplication::processEvents();
        return *window;
    }

    ManualQueue queue;
    std::unique_ptr<QWidget> window;
};

class RecordingTaps : public SensorChartInteration {
public:
    void chartViewWasTapped() override { ++taps; }
    int taps = 0;
};

class RecordingLegendDelegate : public LineChartLegendDelegate {
public:
    void legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) override {
        toggled.push_back(dataSet);
    }
    std::vector<std::shared_ptr<SensorChartDataSet>> toggled;
};

}  // namespace kuldar::test
