// The main road's "watch live sensor charts": a Text program started from the program screen on
// a simulated Zuno, through the real robot manager, toy box, link core, program runtime and
// sensor store, brings up the live sensor panel, whose location page draws the robot's path
// while it drives; the end of the run takes the panel away.
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorScenes.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/canvas/RobotManagerCanvasControl.h"
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonDocument>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class LiveSensorRoad : public ProgramRoadRig {
protected:
    LiveSensorRoad() {
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        ChartDescription::setUserNameSource([] { return std::optional<QString>(); });
        Animator::setMode(Animator::Mode::Immediate);
        SceneRegistry& registry = SceneRegistry::shared();
        EditorScenes::registerScenes(registry);
        CanvasScenes::registerScenes(registry);
        LiveSensorScenes::registerScenes(registry);
        registry.registerScene("Program", "EditorViewController", [this] {
            return new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                                 &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        });
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services = CanvasContainerServices::application();
            services.robot = control.get();
            services.content = &canvasContent;
            services.analytics = &analytics;
            services.ping = nullptr;  // the page's real time lags the robot side's virtual time
            return new CanvasContainerViewController(services);
        });
    }
    ~LiveSensorRoad() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ChartDescription::setUserNameSource({});
        Animator::setMode(Animator::Mode::Real);
    }

    void openTextProgram(const QString& code) {
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        control = std::make_unique<RobotManagerCanvasControl>(robot());
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        ASSERT_TRUE(screen);
        screen->setupWithProgram(ProgramModel::initWithTitle(QStringLiteral("Lap"), 2, false), 0);
        window = std::make_unique<Window>();
        window->resize(1000, 700);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        waitFor([&] { return screen->programLoaded(); });
        ASSERT_TRUE(screen->programLoaded());
        auto* editor = dynamic_cast<EditorViewController*>(screen->canvas());
        editorPageValue(*editor,
                        "(function () { const area = document.getElementById('code'); area.focus(); area.value = " +
                            QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                            "; area.dispatchEvent(new Event('input', {bubbles: true})); return area.value.length; })()",
                        [&](const std::function<bool()>& done) {
                            spinUntil([&] {
                                QCoreApplication::processEvents();
                                rig.core.queue.runUntilIdle();
                                return done();
                            });
                        });
    }
    void waitFor(const std::function<bool()>& done) {
        spinUntil([&] {
            pass(20ms);
            return done();
        });
    }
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

    QStringList timeline;
    RecordingContentManager content{timeline};
    RecordingContent canvasContent{timeline};
    AnsweringCamera camera;
    ConfigManager configuration;
    std::unique_ptr<RobotManagerEditorRunner> runner;
    std::unique_ptr<RobotManagerCanvasControl> control;
    std::unique_ptr<Window> window;
    QPointer<CanvasContainerViewController> screen;
};

TEST_F(LiveSensorRoad, ARunShowsThePanelWhoseLocationPageDrawsThePathUntilTheRunEnds) {
    readyZuno();
    openTextProgram("async function startProgram() {\n  await roll(0, 60, 2);\n  await roll(90, 60, 2);\n}\n");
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
