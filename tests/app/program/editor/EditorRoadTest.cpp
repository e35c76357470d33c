// The main road through the editor screen, end to end: a program of each canvas opened in our page, started
// on a simulated robot through the real robot manager, toy box, link core and program runtime
// (virtual time for the robot side), its runtime error shown in the page at its line, and a run
// stopped from the screen.
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "link/platform/sim/SimCommand.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// Device and command ids that received() looks for among the commands the simulated robot got.
constexpr uint8_t kDrive = 0x16;
constexpr uint8_t kDriveWithHeading = 7;

// Runs the real editor screen and its page on the robot rig. The canvas and content fakes write
// into one timeline, so a test can wait for an entry and then check the order. A robot has to be
// ready before openEditor(), which hands robot() to the runner and makes the editor its program
// delegate.
class EditorRoad : public ProgramRoadRig {
protected:
    EditorRoad() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
    }
    // The screen and its page go before the runs and the robots.
    ~EditorRoad() override {
        // The delegate is the editor, which is about to go with the window, so the manager lets go
        // of it first and can't report to a dead screen.
        if (manager) manager->setProgramDelegate(nullptr);
        window.reset();
        // Carries out pending deleteLater() calls now, while the timeline and the fakes below
        // still exist. Left for later, they would run after those members are gone.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The editor screen in a window, told the robot manager's reports as the program screen
    // passes them on, with the program loaded in its page.
    void openEditor(const QString& data, int programType = 2) {
        // Type 2 is the text canvas and the default; the tests below pass 0 for blocks and 1 for
        // draw.
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        editor = new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                               &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        editor->setDelegate(&canvas);
        window = std::make_unique<Window>();
        window->resize(1000, 800);
        window->setRootViewController(editor);
        window->show();
        robot().setProgramDelegate(editor);
        ProgramModelPtr program = ProgramModel::initWithTitle(QStringLiteral("Blink"), programType, false);
        program->programFile()->setData(data);
        editor->setProgram(program);
        editor->initializeCanvas();
        waitFor([&] { return timeline.contains("canvas canvasLoaded"); });
        // An ASSERT in a helper only returns from the helper, so the calling test still runs on
        // after a failed load.
        ASSERT_EQ(timeline, QStringList{"canvas canvasLoaded"});
    }
    // Compares the whole payload with every command received so far; neither order nor repetition
    // matters.
    static bool received(const SimRobot& robot, uint8_t device, uint8_t command, const std::vector<uint8_t>& data) {
        const auto& commands = robot.receivedCommands();
        return std::any_of(commands.begin(), commands.end(), [&](const SimCommand& one) {
            return one.deviceId == device && one.commandId == command && one.data == data;
        });
    }
    QString pageValue(const QString& expression) {
        return editorPageValue(*editor, expression, [&](const std::function<bool()>& done) { settleUntil(done); });
    }

    // Declared before the fakes built from it, because members are constructed in the order of
    // declaration.
    QStringList timeline;
    RecordingCanvas canvas{timeline};
    RecordingContentManager content{timeline};
    AnsweringCamera camera;
    ConfigManager configuration;
    std::unique_ptr<RobotManagerEditorRunner> runner;
    std::unique_ptr<Window> window;
    // Owned elsewhere; a QPointer turns null by itself when the screen is deleted.
    QPointer<EditorViewController> editor;
};

TEST_F(EditorRoad, ARunsErrorIsShownAtItsLineInThePage) {
    readyZuno();
    openEditor("async function startProgram() {\n  setMainLed({r: 1, g: 2, b: 3});\n  throw new Error('on line three');\n}\n");
    editor->startProgram();
    waitFor([&] { return timeline.contains("canvas resetState"); });
    // mid(1) skips the "canvas canvasLoaded" entry left by openEditor().
    EXPECT_EQ(timeline.mid(1), (QStringList{"canvas setStartButtonUserInteractionEnabled 1", "canvas resetState"}));
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "3");
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("on line three"));
    EXPECT_EQ(state(), RobotState::ready);
}

TEST_F(EditorRoad, ARunIsStoppedFromTheScreen) {
    readyZuno();
    openEditor("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    editor->startProgram();
    // The loop has no end of its own, so reaching programExecuting and then ready shows that the
    // stop ended it.
    waitFor([&] { return state() == RobotState::programExecuting; });
    ASSERT_EQ(state(), RobotState::programExecuting);
    editor->stopProgram();
    // Waits for both the robot's state and the screen's reset, without assuming which comes first.
    waitFor([&] { return state() == RobotState::ready && timeline.contains("canvas resetState"); });
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(pageValue("document.querySelectorAll('.line-number.error').length"), "0") << "a stop is no error";
}

TEST_F(EditorRoad, TheBundledTutorialRunsOnTheRobot) {
    const auto zuno = readyZuno();
    QFile tutorial(QStringLiteral(KQ_SOURCE_RESOURCES "/trov-resources.bundle/Tutorial.lab"));
    ASSERT_TRUE(tutorial.open(QIODevice::ReadOnly));
    // The .lab file is a JSON object whose "data" field holds the program as a string, and that
    // string is what the page loads.
    openEditor(QJsonDocument::fromJson(tutorial.readAll()).object().value("data").toString(), 0);
    editor->startProgram();
    waitFor([&] { return received(*zuno, kDrive, kDriveWithHeading, {60, 0, 0, 0}); });
    EXPECT_TRUE(received(*zuno, kDrive, kDriveWithHeading, {60, 0, 0, 0})) << "the tutorial's roll at speed 60, heading 0";
    editor->stopProgram();
    // Lets the run finish before the fixture is torn down.
    waitFor([&] { return state() == RobotState::ready; });
}

TEST_F(EditorRoad, ABlocksProgramsErrorIsShownOnItsBlock) {
    readyZuno();
    // Two blocks in a chain: the light first, then the dome block that fails. Only the dome block
    // has an id of its own here, so the id read back below shows that the error landed on the
    // second block.
    openEditor(R"({"blocks":{"languageVersion":0,"blocks":[{"type":"kq_on_start","x":40,"y":40,"inputs":{"DO":{"block":)"
               R"({"type":"kq_main_led","fields":{"COLOR":"#e94952"},"next":{"block":{"type":"kq_dome_position","id":"dome",)"
               R"("inputs":{"ANGLE":{"shadow":{"type":"math_number","fields":{"NUM":30}}}}}}}}}}]}})", 0);
    editor->startProgram();
    waitFor([&] { return timeline.contains("canvas resetState"); });
    EXPECT_EQ(pageValue("Page.canvases.block.errorBlockId()"), "dome");
    EXPECT_TRUE(pageValue("document.querySelector('#block-canvas .canvas-error').textContent").contains("not available on the Zuno"));
    EXPECT_EQ(state(), RobotState::ready);
}

TEST_F(EditorRoad, ADrawProgramRollsItsPath) {
    const auto zuno = readyZuno();
    // From [1,2] to [1,1] y falls, which is up the grid and heading 0. From [1,1] to [2,1] x
    // grows, which is heading 90. Speed 100 is the first byte of both commands, and the 90 is in
    // the third.
    openEditor(R"({"version":1,"speed":100,"strokes":[{"color":"#7ac143","points":[[1,2],[1,1],[2,1]]}]})", 1);
    editor->startProgram();
    waitFor([&] { return received(*zuno, kDrive, kDriveWithHeading, {100, 0, 90, 0}); });
    EXPECT_TRUE(received(*zuno, kDrive, kDriveWithHeading, {100, 0, 0, 0})) << "up the grid first";
    EXPECT_TRUE(received(*zuno, kDrive, kDriveWithHeading, {100, 0, 90, 0})) << "then to the right";
    // No stopProgram() here: the robot has to become ready again by itself.
    waitFor([&] { return state() == RobotState::ready; });
    EXPECT_EQ(state(), RobotState::ready) << "the path's end ends the program";
}

}  // namespace
}  // namespace kuldar::test
