// The main road's "watch live sensor charts": a Text program started from the program screen on
// a simulated Zuno, through the real robot manager, toy box, link core, program runtime and
// sensor store, brings up the live sensor panel, whose location page draws the robot's path
// while it drives; the end of the run takes the panel away.
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorScenes.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "tests/app/program/canvas/CanvasRoadRig.h"
#include "tests/support/Screenshot.h"

namespace kuldar::test {
namespace {

// The real panel, its charts drawing on the shipped resources.
class LiveSensorRoad : public CanvasRoadRig {
protected:
    LiveSensorRoad() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
        LiveSensorScenes::registerScenes(SceneRegistry::shared());
    }
    ~LiveSensorRoad() override { ChartDescription::setUserNameSource({}); }

    LiveSensorContainerViewController* panel() const {
        return screen ? qobject_cast<LiveSensorContainerViewController*>(screen->liveSensorController()) : nullptr;
    }
    // Points of the location page's path.
    static std::size_t pathPoints(const LiveSensorViewController& page) {
        auto* chart = qobject_cast<RobotSensorLocationGraphView*>(page.chartView());
        if (!chart) return 0;
        std::size_t points = 0;
        for (const SensorLineDataSet& segment : chart->path().segments()) points += segment.entries.size();
        return points;
    }
};

TEST_F(LiveSensorRoad, ARunShowsThePanelWhoseLocationPageDrawsThePathUntilTheRunEnds) {
    readyZuno();
    openNewTextProgram();
    type("async function startProgram() {\n  await roll(0, 60, 2);\n  await roll(90, 60, 2);\n}\n");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting; });
    LiveSensorContainerViewController* live = panel();
    ASSERT_NE(live, nullptr);
    EXPECT_EQ(live->state(), LiveSensorState::Visible);
    ASSERT_FALSE(live->sensorViewControllers().isEmpty());
    const LiveSensorViewController& location = *live->sensorViewControllers().front();
    EXPECT_EQ(location.chartStyle(), SensorChartStyle::Location);
    waitFor([&] { return pathPoints(location) > 5; });
    EXPECT_GT(pathPoints(location), 5u) << "the location page follows the robot";
    screenshot(*window, "live-sensor-panel-running");
    live->dimmingViewTapped();
    EXPECT_EQ(live->state(), LiveSensorState::Minimized);
    screenshot(*window, "live-sensor-panel-minimized");
    waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    EXPECT_EQ(live->state(), LiveSensorState::Hidden);
    EXPECT_EQ(pathPoints(location), 0u) << "hiding empties the pages";
}

}  // namespace
}  // namespace kuldar::test
