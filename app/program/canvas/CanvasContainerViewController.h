/*
 * Opens a program in an embedded editor page, runs it on the robot and closes again. A program
 * that arrives before the canvas waits in tempProgram_ and is handed over when the view loads;
 * canvasLoaded then fades the loading view and starts the ping. A click on start goes through
 * startProgram to the canvas, while the robot's reports come back through the delegate calls,
 * where the bar and sensor panel are updated before the canvas is told. Leaving has two halves,
 * the canvas's exit and dismissCanvasContainer.
 */
#pragma once

#include "app/content/ActivityModel.h"
#include "app/content/records/ProgramModel.h"
#include "app/drive/DrivingViewControllerDelegate.h"
#include "app/program/canvas/CanvasContainerServices.h"
#include "app/program/editor/CanvasDelegate.h"
#include "app/robot/RobotProgramDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayViewDelegate.h"
#include "link/platform/MainQueueTimer.h"

#include <QPointer>

class QHBoxLayout;
class QLabel;

namespace kuldar {

class ActivityStepContainerViewControllerDelegate;
class Button;
class CanvasContainerActivityMode;
class CanvasContainerViewControllerDelegate;
class CanvasMoreOptionsProtocol;
class CanvasProtocol;
class GenericAlertViewController;
class LiveSensorPanel;
class ProgramLoadingView;
class ProgramRunningStatusView;
class ShowcaseOverlayView;
class StartStopButton;

// The full-window program screen: the canvas (the editor screen) under a toolbar of close,
// start/stop, connect, aim, drive and more options, a loading face while the page loads the
// program, the running bar and the live sensor panel of a run. While open it is the robot
// manager's program delegate and passes every report of a run on to the canvas. Openers make it
// by its scene and call setupWithProgram before it is shown. Main thread only.
class CanvasContainerViewController : public AppViewController,
                                      public CanvasDelegate,
                                      public RobotProgramDelegate,
                                      public DrivingViewControllerDelegate,
                                      public ShowcaseOverlayViewDelegate {
    Q_OBJECT
public:
    static inline const QString storyboardName = QStringLiteral("Program");
    static inline const QString sceneIdentifier = QStringLiteral("CanvasContainerViewController");
    static inline const QString canvasEmbedSegue = QStringLiteral("canvasEmbed");
    static inline const QString connectionSegue = QStringLiteral("Connection");
    static inline const QString robotOptionsSegue = QStringLiteral("robotOptions");
    static inline const QString unwindSegue = QStringLiteral("unwindToNavContainerSegue");
    static inline const QString drivingScene = QStringLiteral("Driving");
    static inline const QString liveSensorScene = QStringLiteral("liveSensorController");
    static inline const QString showMoreOptionsNotification = QStringLiteral("kEditorViewShowMoreOptionsNotification");
    static inline const QString hideMoreOptionsNotification = QStringLiteral("kEditorViewHideMoreOptionsNotification");
    // pingCanvas starts the timer again before it sends, so the next ping is due 5 seconds after
    // this one went out, whether or not the page has answered.
    static constexpr int pingSeconds = 5;
    // Also delays the loaded state: programLoaded_ is set when the fade out ends, about 0.3
    // seconds after canvasLoaded.
    static constexpr double fadeSeconds = 0.3;
    static constexpr int toolbarHeight = 64;
    // The driving screen's modes.
    static constexpr int aimMode = 0;
    static constexpr int driveMode = 1;

    // Services passed in must have robot and content set, since setupWithProgram and exitCanvas
    // use them without a null check.
    explicit CanvasContainerViewController(CanvasContainerServices services = CanvasContainerServices::application(),
                                           QWidget* parent = nullptr);
    // Clears the robot's and the canvas's delegate only while it is still this screen, so one that
    // has registered since keeps its place.
    ~CanvasContainerViewController() override;

    // Program mode, before the screen is shown. Every opener passes display mode 0.
    void setupWithProgram(const ProgramModelPtr& program, int displayMode);
    // Activity mode (CanvasContainerActivityMode), before the screen is shown.
    void setupWithActivity(const ActivityModelPtr& activity, ActivityStepContainerViewControllerDelegate* stepDelegate,
                           const std::optional<QString>& challengeId);
    // Null until setupWithActivity or setDelegate makes it, which needs services_.activities.
    // Being non-null is what marks activity mode.
    CanvasContainerActivityMode* activityMode() const { return activityMode_.get(); }
    // Told when a program was made for the activity; not owned.
    void setDelegate(CanvasContainerViewControllerDelegate* delegate);
    // Loads the canvas's program when it is not loaded yet (an activity's program opened later).
    void initializeCanvas();

    // CanvasNavigation
    void canvasLoaded(const std::optional<Error>& error) override;
    // Lets go of the robot before posting ExitCanvasNotification, so listeners find the delegate
    // already released. It does not close the screen; dismissCanvasContainer does.
    void exitCanvas() override;
    void presentRobotConnectionHelp() override;
    // Returns the start button to idle and lets it take clicks again, without telling the canvas
    // to stop.
    void resetState() override;
    // CanvasProgramState
    void startProgram() override;
    // Does nothing unless startButtonTag_ is 1. Clicks that startProgram turned off stay off here
    // until resetState or setStartButtonUserInteractionEnabled turns them on.
    void stopProgram() override;
    void didSaveProgram() override;
    // CanvasToolbar
    void setToolbarEnabled(bool enabled) override;
    // Blocks clicks without disabling the button: the mouse passes through it, and
    // startButtonTapped also checks the flag for calls that come another way.
    void setStartButtonUserInteractionEnabled(bool enabled) override;

    // RobotProgramDelegate: the screen's part, then the canvas's.
    void programWillStart() override;
    void programDidFailWithError(const Error& error) override;
    void programDidStart() override;
    void programWillStop() override;
    void programDidStop() override;
    void programRuntimeError(const Error& error) override;
    void programDidWriteToConsole(const ProgramConsoleLines& lines) override;
    void programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) override;
    void programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) override;
    void programLoadingAnimationSuccess(bool inReady) override;
    void programLoadingAnimationFailure(bool inReady) override;

    bool shouldShowCloseButton(ShowcaseOverlayView* overlay) override;

    // Buttons' actions.
    void startButtonTapped();
    // Tries three ways in order: the first program's alert, shown until its setting is stored;
    // activity mode's step back; and last the canvas's exit followed by closing the screen.
    void closeButtonTapped();
    void connectButtonTapped();
    void aimButtonTapped();
    void driveButtonTapped();
    void moreButtonTapped();
    void presentRobotDriving(bool alwaysShowAimHint, int drivingMode);
    void drivingViewControllerDidDismiss(DrivingViewController* screen) override;
    void drivingViewControllerDidDismiss();
    // Drops the ping timer first, because pingCanvas returns at once without it and so sends
    // nothing while the screen closes.
    void dismissCanvasContainer();

    // The toolbar's rules, applied.
    void setupTopButtons();
    void updateToolbar(bool animated);
    bool shouldShowHint(int number) const;
    void showHint(int number);

    // What tests and the layout read.
    CanvasProtocol* canvas() const { return canvas_; }
    CanvasMoreOptionsProtocol* canvasMoreOptions() const;
    StartStopButton* startButton() const { return startButton_; }
    int startButtonTag() const { return startButtonTag_; }
    bool startButtonTakesClicks() const { return startButtonInteraction_; }
    Button* closeButton() const { return closeButton_; }
    Button* connectButton() const { return connectButton_; }
    Button* aimButton() const { return aimButton_; }
    Button* driveButton() const { return driveButton_; }
    Button* moreButton() const { return moreButton_; }
    ProgramRunningStatusView* programRunningBar() const { return programRunningBar_; }
    ProgramLoadingView* programLoadingView() const { return programLoadingView_; }
    QWidget* headerView() const { return headerView_; }
    // The program's name in the toolbar, cut to the room between the buttons; hidden in activity
    // mode (the steps name the activity) and where there is no room.
    QLabel* programNameLabel() const { return programNameLabel_; }
    QWidget* blockTrayPlaceholderView() const { return blockTrayPlaceholderView_; }
    ViewController* liveSensorController() const { return liveSensorController_; }
    QString startImageName() const { return startImageName_; }
    bool hasProgram() const { return hasProgram_; }
    bool programLoaded() const { return programLoaded_; }
    bool lastProgramLoadFailed() const { return lastProgramLoadFailed_; }
    bool isTutorialProgram() const { return isTutorialProgram_; }
    bool isFirstProgram() const { return isFirstProgram_; }
    int displayMode() const { return displayMode_; }
    int activeTutorialHint() const { return activeTutorialHint_; }
    bool moreOptionsMenuVisible() const { return moreOptionsMenuVisible_; }
    bool didAddLiveSensorContainer() const { return didAddLiveSensorContainer_; }
    bool hasReloadTimer() const { return reloadTimer_ != nullptr; }
    bool centerButtonsPinnedLeft() const { return centerPinnedLeft_; }
    QPointer<ShowcaseOverlayView> activeHint() const { return hint_; }
    QPointer<GenericAlertViewController> genericAlert() const { return genericAlert_; }

    // Asks the activity's steps screen first, then the embedded canvas screen, and is empty when
    // there is neither.
    std::optional<QString> analyticsScreenTitle() const override;
    // Arrow keys go to the live sensor panel first while it is visible.
    bool handleKeys(int keys);

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    // Empties pendingLoadError_ before showing it, so a later appearance does not show the same
    // error again.
    void viewDidAppear(bool animated) override;
    // Sets the canvas's delegate before calling initializeCanvas, so that anything reported during
    // that call has a receiver.
    void prepareForSegue(Segue& segue, const QVariant& sender) override;
    void resizeEvent(QResizeEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;

private:
    friend class CanvasContainerActivityMode;
    void buildToolbar();
    Button* makeIconButton(const QString& imageName, const QString& accessibility);
    // Keeps the program in tempProgram_ while there is no canvas. Otherwise it sets the program
    // and works out the tutorial and first-program flags, which are never both true because the
    // second is asked only when the first is false. A null program clears the active sensor
    // program.
    void setupCanvasWithProgram(const ProgramModelPtr& program);
    void updateProgramToolbar();
    void layoutOverlays();
    void updateStackPositions();
    void placeProgramName(int left, int right);
    // Fades from 0 to 1 when in is true, else from 1 to 0 and then hides the view. The done
    // callback runs after that, and not at all if the view was destroyed meanwhile.
    void fadeLoadingView(bool in, std::function<void()> done = {});
    // Stops observing the HUD before dismissing it, since its disappearance is itself observed and
    // would bring control back here a second time.
    void programLoadFailed();
    void showLoadError(const Error& error);
    void observeHudForLoadFailure();
    void stopObservingHud();
    // Needs a loaded program and keeps a timer that already exists, so a second canvasLoaded after
    // a reload does not start another ping cycle.
    void startReloadTimer();
    void pingCanvas();
    void addLiveSensorPanelOnce();
    void showLiveSensorPanel();
    // Also cancels a first showing still waiting in the main queue; otherwise a run that stops at
    // once would get its panel after it ended.
    void hideLiveSensorPanel();
    LiveSensorPanel* liveSensorPanel() const;
    // Gives the canvas and the sensor data the same new identifier, so both follow the program
    // under it. An empty or missing one changes nothing.
    void programIdentifierUpdated(const QVariantMap& userInfo);
    void robotChanged();
    void showFirstProgramAlert();
    void runMenuAction(int action);
    ProgramModelPtr currentProgram() const;
    bool programIsVirtual() const;
    // Gives -1 when there is no program.
    int programType() const;

    // Its pointers are not owned, and the destructor still calls the robot, so the robot must
    // outlive the screen.
    CanvasContainerServices services_;
    std::unique_ptr<CanvasContainerActivityMode> activityMode_;
    // The embed segue's destination seen as a CanvasProtocol. Null before that segue, or when the
    // destination is of another kind.
    CanvasProtocol* canvas_ = nullptr;
    QPointer<ViewController> canvasScreen_;
    ProgramModelPtr tempProgram_;
    bool hasProgram_ = false;
    // Takes the value of hasProgram_ when the loading view has faded out, so an activity opened
    // without a program stays false and initializeCanvas can still load one later.
    bool programLoaded_ = false;
    bool lastProgramLoadFailed_ = false;
    bool isTutorialProgram_ = false;
    bool isFirstProgram_ = false;
    // With 2, viewWillAppear hides the loading view and skips activity mode's own step; other
    // values start the loading animation.
    int displayMode_ = 0;
    int activeTutorialHint_ = 0;
    // Keeps programDidStop from showing hint 4 over the open menu.
    bool moreOptionsMenuVisible_ = false;
    bool didAddLiveSensorContainer_ = false;
    // 0 is idle and 1 is a run asked for. The first startProgram moves 0 to 1 before it calls the
    // canvas, so a second finds 1 and returns.
    int startButtonTag_ = 0;
    bool startButtonInteraction_ = true;
    bool centerPinnedLeft_ = false;
    QString startImageName_;
    std::optional<Error> pendingLoadError_;
    std::unique_ptr<MainQueueTimer> reloadTimer_;
    MainQueueTimer firstLiveSensorPanel_;
    QList<std::uint64_t> observers_;
    // Kept apart from observers_ because these last only while a load error is showing, while
    // those stay until the destructor.
    QList<std::uint64_t> hudObservers_;

    QWidget* headerView_ = nullptr;
    QHBoxLayout* headerLayout_ = nullptr;
    QWidget* leftButtonsStackView_ = nullptr;
    QWidget* centerButtonsStackView_ = nullptr;
    QWidget* rightButtonsStackView_ = nullptr;
    Button* closeButton_ = nullptr;
    StartStopButton* startButton_ = nullptr;
    Button* connectButton_ = nullptr;
    Button* aimButton_ = nullptr;
    Button* driveButton_ = nullptr;
    Button* moreButton_ = nullptr;
    QLabel* programNameLabel_ = nullptr;
    QList<Button*> toolbarButtons_;
    QWidget* contentContainerView_ = nullptr;
    QWidget* blockTrayPlaceholderView_ = nullptr;
    ProgramRunningStatusView* programRunningBar_ = nullptr;
    ProgramLoadingView* programLoadingView_ = nullptr;
    QPointer<ViewController> liveSensorController_;
    QPointer<ShowcaseOverlayView> hint_;
    QPointer<GenericAlertViewController> genericAlert_;
    QPointer<ViewController> drivingScreen_;
};

}  // namespace kuldar
