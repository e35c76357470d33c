// The main road through the program screen, end to end: a new Text program opened in our editor
// page inside the program screen, code typed into the page, started with the start button on a
// simulated Zuno through the real robot manager, toy box, link core and program runtime (virtual
// time for the robot side). The robot moves and the program hears its sensors, the program's
// error shows in the page at its line, and a run is stopped with the start button.
#include "app/drive/screens/LiveSensorPanel.h"
#include "app/program/canvas/CanvasContainerViewController.h"
#include "app/program/canvas/CanvasScenes.h"
#include "app/program/canvas/RobotManagerCanvasControl.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/program/editor/StartStopButton.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonDocument>

#include <algorithm>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kDriveWithHeading = 7;

class CanvasRoad : public ProgramRoadRig {
protected:
    CanvasRoad() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        ShowcaseOverlayLayout::registerNib();
        Animator::setMode(Animator::Mode::Immediate);
        SceneRegistry& registry = SceneRegistry::shared();
        EditorScenes::registerScenes(registry);
        CanvasScenes::registerScenes(registry);
        registry.registerScene("Program", "EditorViewController", [this] {
            return new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                                 &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        });
        registry.registerScene("Program", "CanvasContainerViewController", [this] {
            CanvasContainerServices services = CanvasContainerServices::application();
            services.robot = control.get();
            services.content = &canvasContent;
            services.analytics = &analytics;
            // The robot side's virtual time runs far ahead of the page's real time, so the page's
            // answers to the ping would time out; the ping has its own tests over a fake canvas.
            services.ping = nullptr;
            return new CanvasContainerViewController(services);
        });
        registry.registerScene("Program", "liveSensorController", [this] { return new FakeLiveSensorPanel(timeline); });
    }
    ~CanvasRoad() override {
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // A new Text program in the program screen, its page loaded.
    void openNewTextProgram() {
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        control = std::make_unique<RobotManagerCanvasControl>(robot());
        screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
        ASSERT_TRUE(screen);
        // As the new-program sheet makes it: a file of the Text canvas without data yet.
        screen->setupWithProgram(ProgramModel::initWithTitle(QStringLiteral("Square Dance"), 2, false), 0);
        window = std::make_unique<Window>();
        window->resize(1000, 700);
        window->setRootViewController(screen);
        window->makeKeyAndVisible();
        waitFor([&] { return screen->programLoaded(); });
        ASSERT_TRUE(screen->programLoaded());
        ASSERT_EQ(robot().programDelegate(), static_cast<RobotProgramDelegate*>(screen.data()));
    }
    // Types the code into the page's editor as the user does.
    void type(const QString& code) {
        pageValue("(function () { const area = document.getElementById('code'); area.focus(); area.value = " +
                  QString::fromUtf8(QJsonDocument(QJsonArray{code}).toJson(QJsonDocument::Compact)).mid(1).chopped(1) +
                  "; area.dispatchEvent(new Event('input', {bubbles: true})); return area.value.length; })()");
    }
    void waitFor(const std::function<bool()>& done) {
        spinUntil([&] {
            pass(20ms);
            return done();
        });
    }
    QString pageValue(const QString& expression) {
        auto* editor = dynamic_cast<EditorViewController*>(screen->canvas());
        return editorPageValue(*editor, expression, [&](const std::function<bool()>& done) {
            spinUntil([&] {
                QCoreApplication::processEvents();
                rig.core.queue.runUntilIdle();
                return done();
            });
        });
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

TEST_F(CanvasRoad, ATypedProgramMovesTheRobotHearsItsSensorsAndShowsItsErrorAtItsLine) {
    const auto zuno = readyZuno();
    openNewTextProgram();
    type("async function startProgram() {\n"
         "  await roll(90, 80, 0.05); await waitUntil(function () { return getLocation() !== null; }); throw new Error('heard it');\n"
         "}\n");
    screen->startButtonTapped();
    EXPECT_EQ(screen->startButtonTag(), 1);
    waitFor([&] { return state() == RobotState::programExecuting; });
    EXPECT_TRUE(timeline.contains("panel show")) << "the live sensor panel comes up with the run";
    EXPECT_TRUE(screen->programRunningBar()->isVisible());
    // The program throws once it has heard where the robot is.
    waitFor([&] { return state() == RobotState::ready && screen->startButtonTag() == 0; });
    const auto& commands = zuno->receivedCommands();
    EXPECT_TRUE(std::any_of(commands.begin(), commands.end(), [](const SimCommand& one) {
        return one.deviceId == kDrive && one.commandId == kDriveWithHeading && one.data == std::vector<uint8_t>{80, 0, 90, 0};
    })) << "the robot rolled";
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "2")
        << pageValue("document.getElementById('error-message').textContent").toStdString();
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("heard it"));
    EXPECT_TRUE(timeline.contains("panel hide"));
    EXPECT_FALSE(screen->startButton()->isSelected());
    screenshot(*window, "program-screen-error");
}

TEST_F(CanvasRoad, ARunIsStoppedWithTheStartButton) {
    readyZuno();
    openNewTextProgram();
    type("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::programExecuting && screen->startButtonTakesClicks(); });
    ASSERT_EQ(state(), RobotState::programExecuting);
    screenshot(*window, "program-screen-running");
    screen->startButtonTapped();
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(screen->startButtonTag(), 0);
    EXPECT_EQ(pageValue("document.querySelectorAll('.line-number.error').length"), "0") << "a stop is no error";
}

}  // namespace
}  // namespace kuldar::test
