// The editor screen's answers that need no page: where the errors of a run go (the page, the
// program screen, an alert, the camera recorder), the animation saving panel, the camera steps,
// titles and texts.
#include "app/robot/screens/FirmwareFillView.h"
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "tests/app/program/editor/EditorScreenRig.h"
#include "tests/support/Screenshot.h"

#include <QLabel>

namespace kuldar::test {
namespace {

// The recorder gets a window of its own, so a test can tell an alert over the recorder from one
// over the page by the window it asks.
class EditorScreenRunsTest : public EditorScreenTest {
protected:
    // The hud and the scene registry are shared by the whole process. Emptying the recorder's
    // scene matters because its factory captures this fixture.
    ~EditorScreenRunsTest() override {
        ProgressHud::dismiss();
        SceneRegistry::shared().registerScene(EditorViewController::storyboardName, CanvasVideoRecorder::sceneIdentifier, nullptr);
    }

    QList<ViewController*> presentedOver(Window& host) { return host.presentations().presentedControllers(); }
    // Looks only at the topmost screen: null means either that nothing is presented or that
    // something other than an alert is on top.
    GenericAlertViewController* alertOver(Window& host) {
        const QList<ViewController*> up = presentedOver(host);
        return up.isEmpty() ? nullptr : qobject_cast<GenericAlertViewController*>(up.last());
    }
    // Asked of the editor each time, so it turns null once the editor has let the panel go.
    MatrixAnimationLoadingModalViewController* panel() { return editor->matrixAnimationLoadingDelegate(); }

    Window recorderWindow;
    // The recorder, registered under its scene and opened through the camera option.
    FakeVideoRecorder* openRecorder() {
        // The factory must be in place before the option is chosen, and `camera.missing` must be
        // empty. The editor goes on from the main queue, hence the settle. Null comes back if the
        // editor kept no recorder, so callers assert on the result.
        SceneRegistry::shared().registerScene(EditorViewController::storyboardName, CanvasVideoRecorder::sceneIdentifier,
                                              [this] { return new FakeVideoRecorder(recorderWindow); });
        editor->cameraOptionSelected();
        settle();
        return dynamic_cast<FakeVideoRecorder*>(editor->videoRecorderViewController());
    }
};

// The code of the error picks the route: 30004 resets the canvas and raises an alert with the
// error's own message, while 30001 resets the canvas and leaves the help to the program screen,
// without an alert.
TEST_F(EditorScreenRunsTest, AStartsFailureGoesWhereItsCodeSays) {
    const Error overLimits("RobotManager", 30004, "You have reached KEST's max of 600 frames per animation.");
    editor->programDidFailWithError(overLimits);
    EXPECT_EQ(timeline, QStringList{"canvas resetState"});
    GenericAlertViewController* alert = alertOver(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerText(), "Matrix Overload");
    EXPECT_EQ(alert->bodyText(), overLimits.message());
    screenshot(window, "editor-screen-matrix-overload");
    ASSERT_TRUE(alert->primaryAction());
    EXPECT_EQ(alert->primaryAction()->title, "OK");
    EXPECT_FALSE(alert->cancelAction());
    // Closing the alert leaves nothing presented, so the last check of this test can show that the
    // second error raised none.
    alert->primaryButtonTapped();
    settle();
    EXPECT_TRUE(presentedOver(window).isEmpty());

    timeline.clear();
    editor->programDidFailWithError(Error("RobotManager", 30001, "Your robot is not connected."));
    EXPECT_EQ(timeline, (QStringList{"canvas resetState", "canvas presentRobotConnectionHelp"}));
    EXPECT_TRUE(presentedOver(window).isEmpty());
}

// With the recorder up, both kinds of failure move to it: the connection help is asked of the
// recorder instead of the canvas, and alerts appear in the recorder's window while the page's
// window stays free.
TEST_F(EditorScreenRunsTest, WhileTheRecorderCoversThePageErrorsAreShownOverIt) {
    FakeVideoRecorder* recorder = openRecorder();
    ASSERT_TRUE(recorder);
    editor->programDidFailWithError(Error("RobotManager", 30001, "Your robot is not connected."));
    EXPECT_EQ(recorder->connectionHelps, 1);
    EXPECT_FALSE(timeline.contains("canvas presentRobotConnectionHelp"));
    EXPECT_EQ(recorder->runButtonStates, QList<bool>{true}) << "the recorder's run button is ready again";

    editor->programRuntimeError(Error("RobotManager", 30000, "ReferenceError: blink is not defined"));
    GenericAlertViewController* alert = alertOver(recorder->window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerText(), "Program Error");
    EXPECT_EQ(alert->bodyText(), "ReferenceError: blink is not defined");
    EXPECT_TRUE(presentedOver(window).isEmpty());
    alert->primaryButtonTapped();
    settle();

    // An error without a message still needs a body, so the alert falls back to "Error".
    editor->programRuntimeError(Error("RobotManager", 30000, ""));
    ASSERT_TRUE(alertOver(recorder->window));
    EXPECT_EQ(alertOver(recorder->window)->bodyText(), "Error");
}

// The editor hands the recorder its program, its session start and itself as delegate; the
// recorder's run button then reaches the canvas through that delegate.
TEST_F(EditorScreenRunsTest, TheRecordersRunButtonStartsAndStopsThroughTheProgramScreen) {
    const ProgramModelPtr program = textProgram("x");
    editor->setProgram(program);
    FakeVideoRecorder* recorder = openRecorder();
    ASSERT_TRUE(recorder);
    EXPECT_TRUE(recorder->presented);
    EXPECT_EQ(recorder->program, program);
    EXPECT_EQ(recorder->startTime, editor->sessionStart());
    EXPECT_TRUE(editor->sessionStart().isValid());
    EXPECT_EQ(recorder->delegate, editor.data());

    // The canvas double only records, so nothing here answers a start or stop request by itself;
    // the test makes the editor's own calls, startProgram and programDidStop, by hand. The button
    // states follow those two: false once the run starts, true once it has stopped.
    editor->startProgram();
    EXPECT_EQ(recorder->runButtonStates, QList<bool>{false});
    recorder->delegate->videoRecorderStartProgram();
    recorder->delegate->videoRecorderStopProgram();
    editor->programDidStop();
    EXPECT_EQ(timeline, (QStringList{"robot initializeRobotHeadingForProgram", "canvas startProgram", "canvas stopProgram",
                                     "canvas resetState"}));
    EXPECT_EQ(recorder->runButtonStates, (QList<bool>{false, true}));
}

TEST_F(EditorScreenRunsTest, AMissingPermissionOffersTheSettings) {
    camera.missing = "This app does not have access to your camera.";
    // The camera double answers synchronously, so the missing alert right after this call proves
    // that the editor itself defers it to the main queue.
    editor->cameraOptionSelected();
    EXPECT_FALSE(alertOver(window)) << "shown from the main queue";
    settle();
    GenericAlertViewController* alert = alertOver(window);
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerText(), "This app does not have access to your camera.");
    EXPECT_EQ(alert->bodyText(), "You can enable access in Privacy Settings.");
    EXPECT_EQ(alert->primaryAction()->title, "Open Settings");
    EXPECT_EQ(alert->cancelAction()->title, "Cancel");
    // The settings are opened once and the recorder is not, since the permission is still lacking.
    alert->primaryButtonTapped();
    settle();
    EXPECT_EQ(camera.settingsOpened, 1);
    EXPECT_FALSE(editor->videoRecorderViewController());
}

// openRecorder is not used here, so the scene has no factory that makes a recorder. The editor
// must then keep nothing and must not leave the progress hud on screen.
TEST_F(EditorScreenRunsTest, AScreenOfAnotherClassUnderTheRecorderSceneIsNotKept) {
    editor->cameraOptionSelected();
    settle();
    EXPECT_FALSE(editor->videoRecorderViewController());
    EXPECT_FALSE(ProgressHud::isVisible());
}

// Frame indexes count from zero and the panel shows how many are done: index 3 of 10 gives 4 / 10,
// so "40%" and "Frames 4 of 10". Index 0 gives the singular "Frame 1 of 10".
TEST_F(EditorScreenRunsTest, TheAnimationPanelShowsTheFramesSavedAndClosesAtTheEnd) {
    editor->programStartLoadingAnimationsWithFramesCount(10);
    MatrixAnimationLoadingModalViewController* shown = panel();
    ASSERT_TRUE(shown);
    EXPECT_EQ(presentedOver(window), QList<ViewController*>{shown});
    EXPECT_EQ(shown->size(), QSize(340, 340));
    ModalTransitioningDelegate* transitions = editor->matrixAnimationLoadingModalTransitioningDelegate();
    ASSERT_TRUE(transitions);
    // The panel grows from a 50 x 50 square in the middle of the 1000 x 800 window: 500 - 25 = 475
    // and 400 - 25 = 375.
    EXPECT_EQ(transitions->startingRect, QRect(475, 375, 50, 50));
    EXPECT_EQ(transitions->targetSize, QSize(340, 340));
    EXPECT_TRUE(transitions->ignoreTapToDismiss);
    EXPECT_EQ(shown->titleLabel()->text(), "Loading Animations");
    // Asks whether the button is hidden within the panel, whatever the state of the window. With
    // taps outside ignored too, the user has no way to close the panel from here.
    EXPECT_FALSE(shown->cancelButton()->isVisibleTo(shown));

    struct Step {
        int index;
        const char* percent;
        const char* frames;
    };
    // Before the first frame is reported the panel already shows the total, with none done.
    EXPECT_EQ(shown->progressPercentageLabel()->text(), "0%");
    EXPECT_EQ(shown->framesLabel()->text(), "Frames 0 of 10");
    for (const Step& step : {Step{0, "10%", "Frame 1 of 10"}, Step{3, "40%", "Frames 4 of 10"}, Step{9, "100%", "Frames 10 of 10"}}) {
        editor->programIsLoadingAnimationWithFrameIndex(step.index);
        EXPECT_EQ(shown->progressPercentageLabel()->text(), step.percent);
        EXPECT_EQ(shown->framesLabel()->text(), step.frames);
        EXPECT_DOUBLE_EQ(shown->fillView()->progress(), (step.index + 1) / 10.0);
        if (step.index == 3) screenshot(window, "editor-screen-animation-panel");
    }

    // Success closes the panel and drops both the panel and its transitioning delegate, so the
    // next animations start with new ones.
    editor->programLoadingAnimationSuccess(false);
    settle();
    EXPECT_TRUE(presentedOver(window).isEmpty());
    EXPECT_FALSE(panel());
    EXPECT_FALSE(editor->matrixAnimationLoadingModalTransitioningDelegate());
}

// A stop with no panel up changes nothing on screen; with one up it closes the panel just as
// success does.
TEST_F(EditorScreenRunsTest, AStopWhileAnimationsAreSavedClosesThePanel) {
    editor->programWillStop();
    EXPECT_TRUE(presentedOver(window).isEmpty());
    // A count of zero must not be divided by; the share stays at 0%.
    editor->programStartLoadingAnimationsWithFramesCount(0);
    ASSERT_TRUE(panel());
    EXPECT_EQ(panel()->progressPercentageLabel()->text(), "0%") << "no frames show none saved";
    // A second start while the panel is up reuses it and begins again from none of the new count,
    // rather than stacking another on top.
    editor->programStartLoadingAnimationsWithFramesCount(4);
    EXPECT_EQ(presentedOver(window).size(), 1) << "one panel takes the new count";
    EXPECT_EQ(panel()->framesLabel()->text(), "Frames 0 of 4");
    editor->programWillStop();
    settle();
    EXPECT_TRUE(presentedOver(window).isEmpty());
    EXPECT_FALSE(panel());
}

TEST_F(EditorScreenRunsTest, ThePanelIsSizedByTheScreenItCovers) {
    // The rows fit nine tenths of the width and six tenths of the height, each capped at 340. For
    // 300 x 400 that is 270 x 240; for 377 x 1000 the width is 339.3, cut to 339, and the height
    // of 600 is capped.
    const std::pair<QSize, QSize> rows[] = {{{1000, 800}, {340, 340}}, {{300, 400}, {270, 240}}, {{377, 1000}, {339, 340}}};
    for (const auto& [screen, panel] : rows) EXPECT_EQ(EditorViewController::animationModalSize(screen), panel) << screen.width();
}

TEST_F(EditorScreenRunsTest, TitlesAndLoadErrorTextsByKind) {
    const std::tuple<int, std::optional<QString>, std::optional<QString>> rows[] = {
        {0, "Block Canvas Help", "block_canvas"}, {1, "Draw Canvas Help", "draw_canvas"},
        {2, "Text Canvas Help", "text_canvas"}};
    // Without a program both titles are empty optionals rather than empty strings.
    EXPECT_FALSE(editor->helpScreenTitle()) << "no program";
    EXPECT_FALSE(editor->analyticsScreenTitle());
    for (const auto& [type, help, page] : rows) {
        ProgramModelPtr program = ProgramModel::initWithTitle("p", 0, false);
        program->setProgramTypeValue(type);
        editor->setProgram(program);
        EXPECT_EQ(editor->helpScreenTitle(), help) << type;
        EXPECT_EQ(editor->analyticsScreenTitle(), page) << type;
    }
    // Codes 1 and 2 have texts of their own; others, negative ones included, end in the general
    // text with the number in it.
    EXPECT_EQ(EditorViewController::loadErrorText(1), "This program could not be loaded. It must be a properly formatted .lab file.");
    EXPECT_EQ(EditorViewController::loadErrorText(2),
              "This program was created with a newer version of Kuldar Quev. Please update your app and try again.");
    EXPECT_EQ(EditorViewController::loadErrorText(7), "An unexpected error has occurred (error code 7).");
    EXPECT_EQ(EditorViewController::loadErrorText(-40), "An unexpected error has occurred (error code -40).");
}

TEST_F(EditorScreenRunsTest, LeavingTheVirtualWorldStopsTheRun) {
    // The stops are sent although no run was started here, the robot's before the canvas's.
    editor->didDismiss();
    EXPECT_EQ(timeline, (QStringList{"robot stopProgram", "canvas stopProgram"}));
}

TEST_F(EditorScreenRunsTest, TheScreenHearsColoursWhileItLives) {
    EXPECT_EQ(robotManager.sensorDelegate, editor.data());
    // Emptying the window gives up the editor, and settle carries out its deferred deletion. The
    // robot's delegate must be cleared by then, or it would point at a deleted screen.
    window.setRootViewController(nullptr);
    settle();
    EXPECT_FALSE(editor);
    EXPECT_FALSE(robotManager.sensorDelegate);
}

TEST_F(EditorScreenRunsTest, SensorDataOpensItsScreen) {
    int made = 0;
    // Replaces the scene's factory with a plain screen that counts how often it is made.
    SceneRegistry::shared().registerScene(EditorViewController::storyboardName, EditorScenes::sensorDataScene, [&made] {
        ++made;
        return new ViewController;
    });
    editor->sensorDataOptionSelected();
    EXPECT_EQ(made, 1);
    EXPECT_EQ(presentedOver(window).size(), 1);
    // The factory refers to the local `made`, so it must not stay registered after this test.
    SceneRegistry::shared().registerScene(EditorViewController::storyboardName, EditorScenes::sensorDataScene, nullptr);
}

}  // namespace
}  // namespace kuldar::test
