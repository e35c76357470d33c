// The main road through the editor screen, end to end: a Text program opened in our page, started
// on a simulated robot through the real robot manager, toy box, link core and program runtime
// (virtual time for the robot side), its runtime error shown in the page at its line, and a run
// stopped from the screen.
#include "app/program/editor/RobotManagerEditorRunner.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/app/program/runtime/ProgramRoadRig.h"

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

class EditorRoad : public ProgramRoadRig {
protected:
    EditorRoad() {
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        Animator::setMode(Animator::Mode::Immediate);
    }
    // The screen and its page go before the runs and the robots.
    ~EditorRoad() override {
        if (manager) manager->setProgramDelegate(nullptr);
        window.reset();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // The editor screen in a window, told the robot manager's reports as the program screen
    // passes them on, with the program loaded in its page.
    void openEditor(const QString& code) {
        runner = std::make_unique<RobotManagerEditorRunner>(robot());
        editor = new EditorViewController(EditorScreenServices{runner.get(), &content, &analytics, &AudioSession::sharedInstance(),
                                                               &camera, EditorBridgeServices{nullptr, &player, &analytics, &configuration}});
        editor->setDelegate(&canvas);
        window = std::make_unique<Window>();
        window->resize(1000, 800);
        window->setRootViewController(editor);
        window->show();
        robot().setProgramDelegate(editor);
        editor->setProgram(textProgram(code));
        editor->initializeCanvas();
        waitFor([&] { return timeline.contains("canvas canvasLoaded"); });
        ASSERT_EQ(timeline, QStringList{"canvas canvasLoaded"});
    }
    QString pageValue(const QString& expression) {
        return editorPageValue(*editor, expression, [&](const std::function<bool()>& done) { settleUntil(done); });
    }

    QStringList timeline;
    RecordingCanvas canvas{timeline};
    RecordingContentManager content{timeline};
    AnsweringCamera camera;
    ConfigManager configuration;
    std::unique_ptr<RobotManagerEditorRunner> runner;
    std::unique_ptr<Window> window;
    QPointer<EditorViewController> editor;
};

TEST_F(EditorRoad, ARunsErrorIsShownAtItsLineInThePage) {
    readyZuno();
    openEditor("async function startProgram() {\n  setMainLed({r: 1, g: 2, b: 3});\n  throw new Error('on line three');\n}\n");
    editor->startProgram();
    waitFor([&] { return timeline.contains("canvas resetState"); });
    EXPECT_EQ(timeline.mid(1), (QStringList{"canvas setStartButtonUserInteractionEnabled 1", "canvas resetState"}));
    EXPECT_EQ(pageValue("document.querySelector('.line-number.error').textContent"), "3");
    EXPECT_TRUE(pageValue("document.getElementById('error-message').textContent").contains("on line three"));
    EXPECT_EQ(state(), RobotState::ready);
}

TEST_F(EditorRoad, ARunIsStoppedFromTheScreen) {
    readyZuno();
    openEditor("async function startProgram() {\n  while (true) {\n    await delay(0.1);\n  }\n}\n");
    editor->startProgram();
    waitFor([&] { return state() == RobotState::programExecuting; });
    ASSERT_EQ(state(), RobotState::programExecuting);
    editor->stopProgram();
    waitFor([&] { return state() == RobotState::ready && timeline.contains("canvas resetState"); });
    EXPECT_EQ(state(), RobotState::ready);
    EXPECT_EQ(pageValue("document.querySelectorAll('.line-number.error').length"), "0") << "a stop is no error";
}

}  // namespace
}  // namespace kuldar::test
