// The program screen over a canvas that records what it is told: opening, runs, run reports,
// the page's ping, the menu, the hints and leaving.
#include "tests/app/drive/DrivingScreenDouble.h"
#include "app/content/ContentNotifications.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/web/WebView.h"
#include "app/robot/RobotNotifications.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/StartStopButton.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayView.h"
#include "tests/app/program/canvas/CanvasTestRig.h"
#include "tests/support/MessageCapture.h"

#include <QAbstractButton>
#include <QLabel>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// Drives the real program screen by hand over the recording doubles: a test opens it, calls the
// methods that a user, the canvas or the robot would call, then checks the screen's state and the
// entries left in the shared timeline. The fake canvas reports nothing back, so loads, run reports
// and the end of a run are all played by the test. Work put on the main queue, such as the first
// showing of the sensor panel and the ping, waits until the test runs or advances the queue.
// Opening a screen leaves entries of its own, so a test that compares the whole timeline clears it
// first.
class CanvasContainer : public CanvasFixture {};

TEST_F(CanvasContainer, TheCanvasIsEmbeddedAndGivenTheProgramBeforeTheScreenAppears) {
    ProgramModelPtr program = programOfType(2);
    open(program);
    // Looks at the first two entries alone, so later notes from opening do not matter. What counts
    // is that the canvas is initialized before it gets its program.
    EXPECT_EQ(timeline.mid(0, 2), (QStringList{"canvas initializeCanvas", "canvas setProgram"}));
    EXPECT_EQ(canvas().program(), program);
    // The cast turns the screen into the same base type as the stored pointer. With several bases,
    // the address of one base can differ from that of the whole object.
    EXPECT_EQ(canvas().delegate(), static_cast<CanvasDelegate*>(screen.data()));
    EXPECT_EQ(robot.delegate, static_cast<RobotProgramDelegate*>(screen.data()));
    EXPECT_TRUE(screen->hasProgram());
    EXPECT_TRUE(screen->programLoadingView()->isVisible());
    EXPECT_TRUE(screen->programLoadingView()->isAnimating());

    // A load report without an error is success. It takes the loading view away and lets the start
    // button be used.
    screen->canvasLoaded(std::nullopt);
    EXPECT_TRUE(screen->programLoaded());
    EXPECT_FALSE(screen->programLoadingView()->isVisible());
    EXPECT_FALSE(screen->programLoadingView()->isAnimating());
    EXPECT_TRUE(screen->startButton()->isEnabled());
}

TEST_F(CanvasContainer, WithoutAProgramALoadStartsNoPing) {
    open(nullptr);
    screen->canvasLoaded(std::nullopt);
    EXPECT_FALSE(screen->programLoaded());
    EXPECT_FALSE(screen->hasReloadTimer());
}

// The start button's tag is the run state: 1 from the start, 0 after the stop. Both the buttons
// and direct calls go through it, so a repeated start or stop must not reach the canvas twice.
TEST_F(CanvasContainer, OneClickIsOneRun) {
    openLoaded(programOfType(2));
    screen->startButtonTapped();
    EXPECT_EQ(screen->startButtonTag(), 1);
    EXPECT_TRUE(screen->startButton()->isSelected());
    EXPECT_FALSE(screen->startButtonTakesClicks()) << "while the code is asked for";
    // Neither call may start a second run: the tap comes while the button takes no clicks, the
    // direct call while the tag is already 1.
    screen->startButtonTapped();
    screen->startProgram();
    EXPECT_EQ(calls("canvas startProgram").size(), 1);

    // Gives the button its clicks back by hand, since the fake canvas will not. Without this the
    // next tap would be dropped like the one before it.
    screen->setStartButtonUserInteractionEnabled(true);
    screen->startButtonTapped();
    EXPECT_EQ(calls("canvas stopProgram").size(), 1);
    EXPECT_EQ(screen->startButtonTag(), 0);
    screen->stopProgram();
    EXPECT_EQ(calls("canvas stopProgram").size(), 1) << "nothing more to stop";
    // Three taps were made but two are counted: the one that started the run and the one that
    // stopped it. The tap dropped in between did not get as far as ending the editing.
    EXPECT_EQ(calls("canvas cancelEditing").size(), 2) << "every click ends editing first";

    // Starts a run again so that resetState has a tag, a selection and a blocked button to undo.
    screen->startProgram();
    screen->resetState();
    EXPECT_EQ(screen->startButtonTag(), 0);
    EXPECT_FALSE(screen->startButton()->isSelected());
    EXPECT_TRUE(screen->startButtonTakesClicks());
}

TEST_F(CanvasContainer, StoppingShowsTheConnectButtonAgainOnlyForAVirtualWorldProgram) {
    for (const bool virtualEnv : {true, false}) {
        SCOPED_TRACE(virtualEnv);
        // Each pass opens a new screen in a new window. In the second pass the connect button must
        // stay hidden throughout, so stopping restores the earlier state and does not simply show
        // the button.
        openLoaded(programOfType(2, virtualEnv));
        EXPECT_EQ(screen->connectButton()->isVisible(), virtualEnv);
        screen->startProgram();
        EXPECT_FALSE(screen->connectButton()->isVisible());
        screen->stopProgram();
        EXPECT_EQ(screen->connectButton()->isVisible(), virtualEnv);
    }
}

TEST_F(CanvasContainer, TheToolbarFollowsTheRobot) {
    openLoaded(programOfType(2, true));
    EXPECT_EQ(screen->startImageName(), "light-VW-32");
    EXPECT_EQ(screen->connectButton()->text(), "Connect To Robot");
    EXPECT_FALSE(screen->driveButton()->isVisible());
    EXPECT_EQ(screen->moreButton()->accessibleName(), "More Options");

    robot.connected = true;
    // Changing the flag on the double tells nobody. The toolbar reads the connection again when
    // this notification arrives.
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(screen->startImageName(), "start");
    EXPECT_EQ(screen->connectButton()->text(), "Disconnect Robot");
    EXPECT_TRUE(screen->driveButton()->isVisible());

    screen->connectButtonTapped();
    EXPECT_EQ(calls("robot disconnect"), QStringList{"robot disconnectFromRobot"});
    // The double notes the disconnect but leaves its flag up, so the test lowers it. The same
    // button then takes its other branch and presents the connection screens.
    robot.connected = false;
    screen->connectButtonTapped();
    ASSERT_TRUE(screen->presentedViewController()) << "the connection screens (a placeholder until they land)";
    EXPECT_EQ(screen->presentedViewController()->sceneIdentifier(), "ConnectionNavigation");
}

// The toolbar names the program between the close button and the start button, cut with an
// ellipsis where the name is longer than the room; the whole name is the label's tool tip.
TEST_F(CanvasContainer, TheToolbarNamesTheProgramCutToItsRoom) {
    openLoaded(programOfType(2));
    QLabel* name = screen->programNameLabel();
    EXPECT_TRUE(name->isVisible());
    EXPECT_EQ(name->text(), "Blink");
    // The label's x is measured in the header view, so the button's corner is mapped into that
    // view before the two are compared.
    EXPECT_GT(name->x(), screen->closeButton()->mapTo(screen->headerView(), QPoint(0, 0)).x());

    // Fifteen characters repeated twelve times make 180, far more than the room in a window 1000
    // wide, so the name has to be cut.
    ProgramModelPtr longer = ProgramModel::initWithTitle(QString("A square dance ").repeated(12), 2, false);
    longer->setIdentifier("p2");
    longer->programFile()->setIdentifier("p2");
    open(longer);
    // The second open made another screen with a label of its own, so the pointer from the first
    // screen must not be used any further.
    name = screen->programNameLabel();
    EXPECT_TRUE(name->isVisible());
    EXPECT_TRUE(name->text().endsWith(QChar(0x2026))) << name->text().toStdString();
    // The title ends in a space left by the repeated text, and the tool tip is expected without
    // it, hence the simplified form.
    EXPECT_EQ(name->toolTip(), longer->title()->simplified());
    EXPECT_LE(name->geometry().right(), screen->startButton()->mapTo(screen->headerView(), QPoint(0, 0)).x());
}

TEST_F(CanvasContainer, TheCanvasDisablesTheToolbar) {
    openLoaded(programOfType(2));
    screen->setToolbarEnabled(false);
    EXPECT_FALSE(screen->startButton()->isEnabled());
    EXPECT_FALSE(screen->moreButton()->isEnabled());
    EXPECT_FALSE(screen->closeButton()->isEnabled());
    screen->setToolbarEnabled(true);
    EXPECT_TRUE(screen->aimButton()->isEnabled());
}

TEST_F(CanvasContainer, ReportsOfARunReachTheBarThePanelAndTheCanvas) {
    openLoaded(programOfType(2));
    timeline.clear();
    screen->programWillStart();
    EXPECT_TRUE(screen->programRunningBar()->isVisible());
    screen->programDidStart();
    EXPECT_FALSE(screen->didAddLiveSensorContainer()) << "the robot's sensors start before the panel is first made";
    // The first start only queues the making and showing of the panel. Running the queue here lets
    // that happen before the next report.
    queue.runUntilIdle();
    screen->programRuntimeError(Error("JavaScriptController", 30000, "boom"));
    screen->programWillStop();
    screen->programDidStop();
    screen->programDidStart();
    // The order differs between the two starts. The first time the canvas hears of the start at
    // once and the panel follows from the queue; the second time the panel exists already, so it
    // is shown directly, before the canvas is told.
    EXPECT_EQ(timeline, (QStringList{"canvas programWillStart", "canvas programDidStart", "panel show",
                                     "canvas programRuntimeError boom", "canvas programWillStop", "panel hide",
                                     "canvas programDidStop", "panel show", "canvas programDidStart"}));
    EXPECT_TRUE(screen->didAddLiveSensorContainer());
    EXPECT_EQ(screen->liveSensorController()->parentViewController(), screen.data()) << "added once";
    EXPECT_EQ(screen->childViewControllers().count(screen->liveSensorController()), 1);

    timeline.clear();
    // The fake panel accepts 2 and refuses 1, and the screen hands its answer on unchanged.
    EXPECT_TRUE(screen->handleKeys(2)) << "the visible panel takes the arrows";
    EXPECT_FALSE(screen->handleKeys(1));
    screen->programDidStop();
    // Drops the hide entry of the stop. The fake notes a key press before it answers, so an empty
    // timeline afterwards proves that it was not asked.
    timeline.clear();
    EXPECT_FALSE(screen->handleKeys(2)) << "a hidden panel is not asked";
    EXPECT_TRUE(timeline.isEmpty());
}

TEST_F(CanvasContainer, ARunOverBeforeThePanelIsFirstShownLeavesItHidden) {
    openLoaded(programOfType(2));
    screen->programDidStart();
    screen->programDidStop();
    // The showing queued by the start runs now, after the run has ended. It must check that a run
    // is still on, or the panel would stay up with nothing running.
    queue.runUntilIdle();
    EXPECT_TRUE(calls("panel show").isEmpty());
    EXPECT_FALSE(screen->didAddLiveSensorContainer());

    // The dropped showing must not count as the first one: the next run still has to make the
    // panel and show it.
    screen->programDidStart();
    queue.runUntilIdle();
    EXPECT_EQ(calls("panel show").size(), 1);
    EXPECT_TRUE(screen->didAddLiveSensorContainer());
}

TEST_F(CanvasContainer, ThePingStartsOnceAndAnUnansweredPingReloadsTheProgram) {
    openLoaded(programOfType(2));
    // openLoaded has reported one load already, so this is the second. Were a second timer
    // started, the five seconds below would bring two pings.
    screen->canvasLoaded(std::nullopt);
    EXPECT_TRUE(screen->hasReloadTimer());
    queue.advance(5s);
    EXPECT_EQ(calls("ping").size(), 1) << "one timer, however many loads";
    // Takes the stored callback out and answers it without an error. The list then holds just what
    // later pings add.
    pings.takeFirst()(std::nullopt);
    EXPECT_TRUE(calls("canvas reloadProgram").isEmpty());
    queue.advance(5s);
    ASSERT_EQ(pings.size(), 1);
    // This error is not the web view's timeout, so it counts as a broken page and the program is
    // loaded again.
    pings.takeFirst()(Error("EditorBridge", 1, "no answer"));
    EXPECT_EQ(calls("canvas reloadProgram").size(), 1);

    screen->dismissCanvasContainer();
    EXPECT_FALSE(screen->hasReloadTimer());
    // Ten seconds would have brought two more pings from a timer that was still running.
    queue.advance(10s);
    EXPECT_TRUE(pings.isEmpty());
}

// A page that is only slow to answer may hold typing not saved yet: it is waited for, pinged
// again, never loaded again over it. A page whose script fails is loaded again.
TEST_F(CanvasContainer, ASlowPageIsWaitedForAndOnlyABrokenOneIsLoadedAgain) {
    openLoaded(programOfType(2));
    const Error timedOut(WebView::errorDomain, WebView::ScriptTimedOut, "The page did not answer the script.");
    const Error failed(WebView::errorDomain, WebView::ScriptFailed, "canvas broken");
    // Each pair holds an answer and the total of reloads expected after it, not the reloads it
    // causes. The timeline is not cleared between pings, so the 1 from the failed script is still
    // there after the last timeout, which adds none.
    const std::vector<std::pair<std::optional<Error>, int>> answers{
        {timedOut, 0}, {timedOut, 0}, {std::nullopt, 0}, {failed, 1}, {timedOut, 1}};
    for (const auto& [answer, reloads] : answers) {
        // Every pass advances one interval and must find exactly one ping waiting, so a timeout
        // neither stops the timer nor makes it ping sooner.
        queue.advance(5s);
        ASSERT_EQ(pings.size(), 1) << "one ping every five seconds, whatever the last answer";
        pings.takeFirst()(answer);
        EXPECT_EQ(calls("canvas reloadProgram").size(), reloads) << (answer ? answer->message().toStdString() : "answered");
    }
}

TEST_F(CanvasContainer, EachCanvasHasItsMenuAndAnEntryStopsTheRunFirst) {
    openLoaded(programOfType(2));
    screen->startProgram();
    screen->moreButtonTapped();
    EXPECT_TRUE(screen->moreOptionsMenuVisible());
    auto* sheet = qobject_cast<UIAlertController*>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    QStringList titles;
    for (const auto& action : sheet->actions()) titles.append(action->title());
    EXPECT_EQ(titles, (QStringList{"Camera", "Sensor Data", "JavaScript Help", "Auto-Format Code", "Cancel"}));
    timeline.clear();
    // Entry 3, counted from zero, is "Auto-Format Code". Its handler is called directly with its
    // own action, as choosing it in the sheet would do.
    sheet->actions().at(3)->handler()(*sheet->actions().at(3));
    EXPECT_EQ(timeline, (QStringList{"canvas stopProgram", "canvas reformatCodeOptionSelected"}));
    EXPECT_TRUE(screen->moreOptionsMenuVisible()) << "until the end of the run";
    // Choosing an entry leaves the menu marked as open; the report that the run has ended clears
    // the mark.
    screen->programDidStop();
    EXPECT_FALSE(screen->moreOptionsMenuVisible());

    screen->moreButtonTapped();
    sheet = qobject_cast<UIAlertController*>(screen->presentedViewController());
    ASSERT_TRUE(sheet);
    sheet->actions().constLast()->handler()(*sheet->actions().constLast());
    EXPECT_FALSE(screen->moreOptionsMenuVisible()) << "Cancel closes the menu";
}

TEST_F(CanvasContainer, TheFirstProgramsHintsComeInRisingOrder) {
    // The tutorial state is set before the screen opens, because the first hint is expected as
    // soon as the load is reported.
    AccountManager::sharedInstance().startTutorial(2);
    openLoaded(programOfType(0, false, "firstProgram"));
    ASSERT_TRUE(screen->isFirstProgram());
    EXPECT_EQ(screen->activeTutorialHint(), 1);
    ASSERT_TRUE(screen->activeHint());
    EXPECT_EQ(screen->activeHint()->title(), "Add a Block");
    screen->didSaveProgram();
    EXPECT_EQ(screen->activeTutorialHint(), 2);
    screen->canvasLoaded(std::nullopt);
    EXPECT_EQ(screen->activeTutorialHint(), 2) << "hint 1 never comes after hint 2";

    // Marks the menu as open without showing a sheet. The stop reported next therefore leaves hint
    // 2 in place, but it also clears the mark, so the same report further down can bring hint 4.
    NotificationCenter::defaultCenter().post(CanvasContainerViewController::showMoreOptionsNotification);
    screen->programDidStop();
    EXPECT_EQ(screen->activeTutorialHint(), 2) << "no sensor-data hint while the menu is open";
    screen->drivingViewControllerDidDismiss();
    EXPECT_EQ(screen->activeTutorialHint(), 3);
    screen->programDidStop();
    EXPECT_EQ(screen->activeTutorialHint(), 4);
}

TEST_F(CanvasContainer, AnOrdinaryProgramShowsNoHints) {
    // The default identifier "p1" is not the one the content double takes for the first program,
    // so the events that raised hints in the test above raise none here.
    openLoaded(programOfType(0));
    screen->didSaveProgram();
    EXPECT_EQ(screen->activeTutorialHint(), 0);
    EXPECT_FALSE(screen->activeHint());
}

TEST_F(CanvasContainer, AimOnlyWorksFromTheKeyWindow) {
    SceneRegistry::shared().registerScene("Main", "Driving", [] { return newDrivingScreenOverRecordingRobot(); });
    openLoaded(programOfType(2));
    // A second window becomes the key window, so the program screen's own window no longer is.
    Window other;
    other.resize(200, 200);
    other.makeKeyAndVisible();
    screen->aimButtonTapped();
    // The tap is not ignored altogether: editing ends first, and only then does the key window
    // check keep the driving screen from being presented.
    EXPECT_EQ(calls("canvas cancelEditing").size(), 1);
    EXPECT_FALSE(screen->presentedViewController());
    other.hide();
    window->makeKeyAndVisible();
    screen->driveButtonTapped();
    auto* driving = qobject_cast<DrivingViewController*>(screen->presentedViewController());
    ASSERT_TRUE(driving) << "the driving screen's scene";
    EXPECT_EQ(driving->sceneIdentifier(), "Driving");
    EXPECT_EQ(driving->drivingMode(), DrivingViewController::driveMode);
}

TEST_F(CanvasContainer, LeavingLetsGoOfTheRobotAndTellsTheMainNavigation) {
    openLoaded(programOfType(2));
    screen->programDidStart();
    int exits = 0;
    NotificationCenter::defaultCenter().addObserver(ExitCanvasNotification, screen, [&](const Notification&) { ++exits; });
    timeline.clear();
    screen->closeButtonTapped();
    // The close button asks the canvas to leave and does nothing else yet. The screen's own
    // clean-up waits for exitCanvas, which the test calls itself below.
    EXPECT_EQ(timeline, (QStringList{"canvas exitCanvas"}));
    EXPECT_TRUE(calls("panel").isEmpty()) << "the canvas's exitCanvas is the fake's; the screen's own runs when the canvas asks";
    screen->exitCanvas();
    EXPECT_EQ(exits, 1);
    EXPECT_EQ(robot.delegate, nullptr);
    EXPECT_EQ(calls("content resolvePendingUploads").size(), 1);
    // The main queue is not run in this test, so the panel was never shown. Leaving hides it all
    // the same.
    EXPECT_EQ(calls("panel hide").size(), 1);

    timeline.clear();
    window.reset();
    // The screen may be waiting for deferred deletion once the window is gone. Its last calls to
    // the robot come as it is destroyed, so the deletion is forced before the timeline is
    // compared.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(timeline, (QStringList{"robot enableColorDetection 0", "robot turnOnRobotLights"}));
}

TEST_F(CanvasContainer, TheFirstProgramEndsWithNiceJobAndClosesOnlyOnNext) {
    openLoaded(programOfType(0, false, "firstProgram"));
    screen->closeButtonTapped();
    ASSERT_TRUE(screen->genericAlert());
    EXPECT_EQ(screen->genericAlert()->headerText(), "Nice Job!");
    EXPECT_TRUE(calls("canvas exitCanvas").isEmpty());
    // The flag is set as soon as the alert comes up, not when Next is tapped.
    EXPECT_TRUE(ConfigHelper::isfirstTimeOfFirstProgram());
    screen->genericAlert()->primaryButtonTapped();
    // The canvas is asked to leave only after events have run, not within the tap on the alert.
    QCoreApplication::processEvents();
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1);
    EXPECT_EQ(AccountManager::sharedInstance().tutorialState(), 3);

    timeline.clear();
    // The flag outlives the first screen, so this one closes without the alert. The rig lowers it
    // before each test, which is why the first half can count on seeing "Nice Job!".
    openLoaded(programOfType(0, false, "firstProgram"));
    screen->closeButtonTapped();
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1) << "the second time it closes at once";
}

TEST_F(CanvasContainer, AProgramFileThatCannotBeReadClosesTheScreenWhenTheErrorGoes) {
    ProgramModelPtr program = programOfType(2);
    // Without a file the screen has to ask the content manager for one. The double has no file to
    // give, so its future fails with the message checked below.
    program->setProgramFile(nullptr);
    open(program);
    EXPECT_EQ(calls("content"), QStringList{"content downloadProgramFileForProgram"});
    // The failure reaches the screen through the event loop, so the HUD has no text to check
    // before this.
    QCoreApplication::processEvents();
    EXPECT_EQ(ProgressHud::status(), "This program's file could not be read.");
    NotificationCenter::defaultCenter().post(ProgressHud::didReceiveTouchEventNotification);
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1);
    // The touch has closed the screen already. The HUD's disappearing must not ask the canvas to
    // leave a second time.
    NotificationCenter::defaultCenter().post(ProgressHud::didDisappearNotification);
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1) << "once";
}

TEST_F(CanvasContainer, ALoadErrorShowsInTheHudAndClosesTheScreen) {
    open(programOfType(2));
    screen->canvasLoaded(Error("EditorViewControllerBridge", 1, "This program could not be opened."));
    EXPECT_TRUE(screen->lastProgramLoadFailed());
    EXPECT_EQ(ProgressHud::status(), "This program could not be opened.");
    NotificationCenter::defaultCenter().post(ProgressHud::didDisappearNotification);
    EXPECT_EQ(calls("canvas exitCanvas").size(), 1);
}

TEST_F(CanvasContainer, ANewIdentifierReachesTheCanvas) {
    openLoaded(programOfType(2));
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification, nullptr,
                                             {{"newIdentifier", "server-7"}});
    // A notification without a new identifier is ignored: the canvas hears once, of "server-7",
    // and is not handed an empty identifier.
    NotificationCenter::defaultCenter().post(kProgramIdentifierUpdatedNotification);
    EXPECT_EQ(calls("canvas updateProgramIdentifier"), QStringList{"canvas updateProgramIdentifier server-7"});
}

// The program screen closes back to the screen that opened it, and only to it: a steps screen or
// an answer review inside a screen that is itself presented stays, and so does what presented
// that one; an alert the program screen shows goes with it; nothing is logged.
TEST_F(CanvasContainer, ClosingGoesBackToTheOpenerAlone) {
    // The rig's open() would make the program screen the window's root. Here it must be presented
    // by another screen, so the chain is built by hand.
    auto* root = new ViewController;
    window = std::make_unique<Window>();
    window->resize(1000, 700);
    window->setRootViewController(root);
    window->makeKeyAndVisible();
    auto* drawer = new ViewController;  // the screen that opened the opener, as a details drawer
    root->present(drawer, false);
    auto* opener = new ViewController;
    drawer->addChildViewController(opener, drawer);  // a steps screen inside its program screen
    QCoreApplication::processEvents();
    screen = SceneRegistry::shared().instantiateAs<CanvasContainerViewController>("Program", "CanvasContainerViewController");
    screen->setupWithProgram(programOfType(2), 0);
    // The opener is a child inside the drawer, which is itself presented. Closing must end at the
    // opener and not climb to the drawer's presentation.
    opener->present(screen, false);
    screen->canvasLoaded(std::nullopt);
    QCoreApplication::processEvents();
    auto* alert = new ViewController;
    screen->present(alert, false);
    QCoreApplication::processEvents();

    // Starts after the whole chain is up, so that only warnings from closing are counted.
    const MessageCapture warnings(QtWarningMsg);
    screen->dismissCanvasContainer();
    QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    // The pointer turns null when the screen is really deleted, which needs the deferred deletes
    // sent just above.
    EXPECT_FALSE(screen) << "the program screen went";
    EXPECT_EQ(root->presentedViewController(), drawer) << "what opened the opener stays";
    EXPECT_EQ(opener->presentedViewController(), nullptr);
    EXPECT_TRUE(warnings.messages().isEmpty()) << warnings.messages().join('\n').toStdString();
}

}  // namespace
}  // namespace kuldar::test
