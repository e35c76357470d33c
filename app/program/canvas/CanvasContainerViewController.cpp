// The program screen's opening, loading, runs, run reports, ping and leaving. The toolbar, its
// robot controls, menu and hints are in CanvasContainerViewControllerToolbar.cpp.
#include "app/program/canvas/CanvasContainerViewController.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentNotifications.h"
#include "app/content/records/StoreWrites.h"
#include "app/drive/screens/LiveSensorPanel.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/Animator.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/Futures.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/StringTable.h"
#include "app/platform/store/ObjectStore.h"
#include "app/platform/web/WebView.h"
#include "app/program/canvas/CanvasActivities.h"
#include "app/program/canvas/CanvasContainerActivityMode.h"
#include "app/program/canvas/CanvasContent.h"
#include "app/program/canvas/CanvasRobotControl.h"
#include "app/program/canvas/ProgramLoadingView.h"
#include "app/program/editor/CanvasMoreOptionsProtocol.h"
#include "app/program/editor/CanvasProtocol.h"
#include "app/program/editor/ProgramRunningStatusView.h"
#include "app/program/editor/StartStopButton.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/screens/RobotOptionsNavigationController.h"
#include "app/robot/screens/RobotOptionsScenes.h"
#include "app/robot/screens/RobotOptionsTableViewController.h"
#include "app/foundation/core/ConfigHelper.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/alerts/AlertAction.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/KeyPressesDetector.h"

#include <QGraphicsOpacityEffect>
#include <QKeyEvent>

namespace kuldar {

namespace {

// The page took longer than the web view waits for a script's answer.
bool isTimeOut(const Error& error) {
    return error.domain() == WebView::errorDomain && error.code() == WebView::ScriptTimedOut;
}

// A stored program's file is linked by the download already; the challenge it belongs to is
// written in the store's transaction, since a stored record changes only inside one.
void attachDownloadedFile(ProgramModel& program, const ProgramFileModelPtr& file) {
    const auto attach = [&] {
        if (program.challengeId()) file->setChallengeId(program.challengeId());
        if (program.programFile() != file) program.setProgramFile(file);
    };
    if (ObjectStore* store = program.store())
        StoreWrites::inWrite(*store, attach);
    else
        attach();
}

}  // namespace

CanvasContainerViewController::CanvasContainerViewController(CanvasContainerServices services, QWidget* parent)
    : AppViewController(parent), services_(std::move(services)) {
    setObjectName(sceneIdentifier);
    buildToolbar();
}

// Tear-down: the chart legends start afresh and the robot is left as the screen found it.
CanvasContainerViewController::~CanvasContainerViewController() {
    activityMode_.reset();
    for (const auto token : observers_) NotificationCenter::defaultCenter().removeObserver(token);
    stopObservingHud();
    if (services_.robot && services_.robot->programDelegate() == this) services_.robot->setProgramDelegate(nullptr);
    RobotSensorData::resetLegends();
    if (services_.robot) {
        services_.robot->enableColorDetection(false);
        services_.robot->turnOnRobotLights();
    }
    if (canvas_ && canvas_->delegate() == this) canvas_->setDelegate(nullptr);
}

// --- Opening ---

void CanvasContainerViewController::setupWithProgram(const ProgramModelPtr& program, int displayMode) {
    displayMode_ = displayMode;
    services_.robot->setProgramDelegate(this);
    hasProgram_ = false;
    if (!program) return;
    hasProgram_ = true;
    if (program->programFile()) {
        setupCanvasWithProgram(program);
        return;
    }
    Futures::handleToEnd(
        services_.content->downloadProgramFileForProgram(program), this,
        [this, program](const ProgramFileModelPtr& file) {
            if (!file)
                throw Error(QStringLiteral("CanvasContainerViewController"), 0,
                            localized(QStringLiteral("This program could not be opened.")));
            attachDownloadedFile(*program, file);
            setupCanvasWithProgram(program);
        },
        [this](const Error& error) {
            RobotSensorData::setActiveProgramId(std::nullopt);
            showLoadError(error);
        });
}

void CanvasContainerViewController::setupWithActivity(const ActivityModelPtr& activity, ActivityStepContainerViewControllerDelegate* stepDelegate,
                                                      const std::optional<QString>& challengeId) {
    if (!activityMode_) {
        if (!services_.activities) {
            qWarning("The program screen has no activities to open an activity with");
            return;
        }
        activityMode_ = std::make_unique<CanvasContainerActivityMode>(*this, *services_.activities);
    }
    activityMode_->setupWithActivity(activity, stepDelegate, challengeId);
}

void CanvasContainerViewController::setDelegate(CanvasContainerViewControllerDelegate* delegate) {
    if (!activityMode_ && services_.activities) activityMode_ = std::make_unique<CanvasContainerActivityMode>(*this, *services_.activities);
    if (activityMode_) activityMode_->setDelegate(delegate);
}

void CanvasContainerViewController::initializeCanvas() {
    if (programLoaded_) return;
    fadeLoadingView(true);
    programLoadingView_->startLoadingAnimation();
    if (canvas_) canvas_->initializeCanvas();
}

void CanvasContainerViewController::setupCanvasWithProgram(const ProgramModelPtr& program) {
    if (!canvas_) {
        tempProgram_ = program;
        return;
    }
    canvas_->setProgram(program);
    const ProgramFileModelPtr file = program ? program->programFile() : nullptr;
    RobotSensorData::setActiveProgramId(file ? file->identifier() : std::nullopt);
    isTutorialProgram_ = false;
    isFirstProgram_ = false;
    if (program) {
        isTutorialProgram_ = services_.content->isTutorialProgram(*program);
        if (!isTutorialProgram_) isFirstProgram_ = services_.content->isFirstProgram(*program);
    }
    canvas_->setIsTutorialProgram(isTutorialProgram_);
    if (activityMode_) activityMode_->updateActivityStepsCanvasButton(program);
    tempProgram_.reset();
    // The toolbar names the program, which may have come after the toolbar was laid out.
    if (headerView_) updateStackPositions();
}

// The embed segue runs as the view loads, before viewDidLoad: the canvas is in place by then.
void CanvasContainerViewController::prepareForSegue(Segue& segue, const QVariant& sender) {
    AppViewController::prepareForSegue(segue, sender);
    if (segue.identifier() == canvasEmbedSegue) {
        canvasScreen_ = segue.destination();
        canvas_ = dynamic_cast<CanvasProtocol*>(segue.destination());
        if (!canvas_) return;
        canvas_->setDelegate(this);
        canvas_->initializeCanvas();
    } else if (segue.identifier() == robotOptionsSegue) {
        if (auto* options = dynamic_cast<RobotOptionsNavigationController*>(segue.destination()); options && options->sheet())
            options->sheet()->setVirtualEnv(programIsVirtual());
    }
}

void CanvasContainerViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    // The robot options sheet comes back here; nothing more to do.
    addUnwindAction(RobotOptionsScenes::unwindToCanvasAction, [](Segue&) {});
    NotificationCenter& center = NotificationCenter::defaultCenter();
    observers_ << center.addObserver(kProgramIdentifierUpdatedNotification, this,
                                     [this](const Notification& note) { programIdentifierUpdated(note.userInfo); })
               << center.addObserver(showMoreOptionsNotification, this, [this](const Notification&) { moreOptionsMenuVisible_ = true; })
               << center.addObserver(hideMoreOptionsNotification, this, [this](const Notification&) { moreOptionsMenuVisible_ = false; })
               // Activity mode reloads its steps after a sign-in change; program mode has nothing to reload.
               << center.addObserver(LoginChangedNotification, this,
                                     [this](const Notification&) {
                                         if (activityMode_) activityMode_->loginChanged();
                                     })
               << center.addObserver(RobotManagerRobotChangedNotification, this, [this](const Notification&) { robotChanged(); })
               << center.addObserver(ServerManager_ExpiredAuthenticationNotification, this,
                                     [this](const Notification&) { dismissCanvasContainer(); });
    setupTopButtons();
    startButtonTag_ = 0;
    startButton_->setEnabled(false);
    if (tempProgram_)
        setupCanvasWithProgram(tempProgram_);
    else if (activityMode_ && !hasProgram_)
        canvasLoaded(std::nullopt);  // an activity without a program has nothing to load
    liveSensorController_ = SceneRegistry::shared().instantiate(storyboardName, liveSensorScene);
    if (activityMode_) activityMode_->viewDidLoad();
    updateToolbar(true);
    activeTutorialHint_ = 0;
    programRunningBar_->setVisible(false);
}

void CanvasContainerViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    hideNavigationController(*this);
    if (displayMode_ != 2) {
        programLoadingView_->startLoadingAnimation();
        if (activityMode_) activityMode_->viewWillAppear();
    } else {
        programLoadingView_->hide();
    }
}

// --- Loading ---

void CanvasContainerViewController::canvasLoaded(const std::optional<Error>& error) {
    lastProgramLoadFailed_ = error.has_value();
    if (error) {
        showLoadError(*error);
        return;
    }
    fadeLoadingView(false, [this] {
        programLoaded_ = hasProgram_;
        updateToolbar(false);
        programLoadingView_->stopLoadingAnimation();
        if (shouldShowHint(1)) showHint(1);
        startReloadTimer();
    });
}

void CanvasContainerViewController::fadeLoadingView(bool in, std::function<void()> done) {
    auto* effect = new QGraphicsOpacityEffect(programLoadingView_);
    effect->setOpacity(in ? 0 : 1);
    programLoadingView_->setGraphicsEffect(effect);
    if (in) programLoadingView_->show();
    QPointer<ProgramLoadingView> view = programLoadingView_;
    Animator::animate(
        {fadeSeconds}, {{effect, "opacity", in ? 1.0 : 0.0}}, [view, in, done = std::move(done)] {
            if (!view) return;
            view->setGraphicsEffect(nullptr);
            if (!in) view->hide();
            if (done) done();
        });
}

// The HUD stands over the screen's window: an error that comes before the screen is on screen
// waits for it.
void CanvasContainerViewController::showLoadError(const Error& error) {
    if (!hostWindow() || !isVisible()) {
        pendingLoadError_ = error;
        return;
    }
    // A load cut off (a sign-out meanwhile) has nothing to tell: the screen only closes.
    if (Futures::isCancellation(error)) return programLoadFailed();
    showError(*this, error);
    observeHudForLoadFailure();
}

void CanvasContainerViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    if (const std::optional<Error> pending = std::exchange(pendingLoadError_, std::nullopt)) showLoadError(*pending);
}

// The HUD's error of a failed load stays until it goes or is clicked; then the screen closes.
void CanvasContainerViewController::observeHudForLoadFailure() {
    stopObservingHud();
    NotificationCenter& center = NotificationCenter::defaultCenter();
    for (const QString& name : {ProgressHud::didDisappearNotification, ProgressHud::didReceiveTouchEventNotification})
        hudObservers_ << center.addObserver(name, this, [this](const Notification&) { programLoadFailed(); });
}

void CanvasContainerViewController::stopObservingHud() {
    for (const auto token : hudObservers_) NotificationCenter::defaultCenter().removeObserver(token);
    hudObservers_.clear();
}

void CanvasContainerViewController::programLoadFailed() {
    stopObservingHud();
    ProgressHud::dismiss();
    if (canvas_) canvas_->exitCanvas();
    if (activityMode_)
        activityMode_->programLoadFailed();
    else
        dismissCanvasContainer();
}

// --- Runs ---

void CanvasContainerViewController::startButtonTapped() {
    if (!startButtonInteraction_) return;
    if (activityMode_) {
        activityMode_->pauseTextToSpeechOnActivityStepScreen();
        activityMode_->pauseVideoPlayer();
    }
    if (canvas_) canvas_->cancelEditing();
    if (startButton_->isSelected())
        stopProgram();
    else
        startProgram();
}

// One click is one run: a second request while one is under way does nothing.
void CanvasContainerViewController::startProgram() {
    if (startButtonTag_ != 0) return;
    startButtonTag_ = 1;
    startButton_->setSelected(true);
    setStartButtonUserInteractionEnabled(false);
    connectButton_->hide();
    if (canvas_) canvas_->startProgram();
}

void CanvasContainerViewController::stopProgram() {
    if (startButtonTag_ != 1) return;
    startButtonTag_ = 0;
    startButton_->setSelected(false);
    if (programIsVirtual()) connectButton_->show();
    if (canvas_) canvas_->stopProgram();
}

void CanvasContainerViewController::resetState() {
    startButtonTag_ = 0;
    startButton_->setSelected(false);
    setStartButtonUserInteractionEnabled(true);
}

void CanvasContainerViewController::setStartButtonUserInteractionEnabled(bool enabled) {
    startButtonInteraction_ = enabled;
    startButton_->setAttribute(Qt::WA_TransparentForMouseEvents, !enabled);
}

void CanvasContainerViewController::setToolbarEnabled(bool enabled) {
    for (Button* button : std::as_const(toolbarButtons_)) button->setEnabled(enabled);
    startButton_->setEnabled(enabled);
    if (activityMode_) activityMode_->setDisplayModeSliderEnabled(enabled);
}

void CanvasContainerViewController::didSaveProgram() {
    if (shouldShowHint(2)) showHint(2);
}

// --- Reports of a run ---

void CanvasContainerViewController::programWillStart() {
    programRunningBar_->setVisible(true);
    programRunningBar_->start();
    if (canvas_) canvas_->programWillStart();
}

// The robot starts its sensors right after this report, and the program starts at their first
// packet. The panel's first showing makes a chart for every page, so it waits for the next turn
// of the main queue rather than hold the robot's start up; later showings are immediate.
void CanvasContainerViewController::programDidStart() {
    if (didAddLiveSensorContainer_) {
        showLiveSensorPanel();
    } else {
        firstLiveSensorPanel_.start(MainQueue::Duration::zero(), [this] {
            addLiveSensorPanelOnce();
            showLiveSensorPanel();
        });
    }
    if (canvas_) canvas_->programDidStart();
}

void CanvasContainerViewController::showLiveSensorPanel() {
    if (LiveSensorPanel* panel = liveSensorPanel()) panel->show();
}

void CanvasContainerViewController::hideLiveSensorPanel() {
    firstLiveSensorPanel_.stop();
    if (LiveSensorPanel* panel = liveSensorPanel()) panel->hide();
}

void CanvasContainerViewController::programDidFailWithError(const Error& error) {
    programRunningBar_->stop();
    if (canvas_) canvas_->programDidFailWithError(error);
}

void CanvasContainerViewController::programWillStop() {
    programRunningBar_->stop();
    if (canvas_) canvas_->programWillStop();
}

void CanvasContainerViewController::programDidStop() {
    hideLiveSensorPanel();
    if (!moreOptionsMenuVisible_ && shouldShowHint(4)) showHint(4);
    moreOptionsMenuVisible_ = false;
    if (canvas_) canvas_->programDidStop();
}

void CanvasContainerViewController::programRuntimeError(const Error& error) {
    if (canvas_) canvas_->programRuntimeError(error);
}

void CanvasContainerViewController::programDidWriteToConsole(const ProgramConsoleLines& lines) {
    if (canvas_) canvas_->programDidWriteToConsole(lines);
}

void CanvasContainerViewController::programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) {
    if (canvas_) canvas_->programStartLoadingAnimationsWithFramesCount(framesCount);
}

void CanvasContainerViewController::programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) {
    if (canvas_) canvas_->programIsLoadingAnimationWithFrameIndex(frameIndex);
}

void CanvasContainerViewController::programLoadingAnimationSuccess(bool inReady) {
    if (canvas_) canvas_->programLoadingAnimationSuccess(inReady);
}

void CanvasContainerViewController::programLoadingAnimationFailure(bool inReady) {
    if (canvas_) canvas_->programLoadingAnimationFailure(inReady);
}

// The panel goes below the running bar, from the bar's top to the screen's bottom, once.
void CanvasContainerViewController::addLiveSensorPanelOnce() {
    if (didAddLiveSensorContainer_ || !liveSensorController_ || !liveSensorPanel()) return;
    addChildViewController(liveSensorController_, contentContainerView_);
    liveSensorController_->stackUnder(programRunningBar_);
    didAddLiveSensorContainer_ = true;
    layoutOverlays();
}

LiveSensorPanel* CanvasContainerViewController::liveSensorPanel() const {
    return dynamic_cast<LiveSensorPanel*>(liveSensorController_.data());
}

bool CanvasContainerViewController::handleKeys(int keys) {
    LiveSensorPanel* panel = liveSensorPanel();
    return panel && panel->isVisible() && panel->pressesBegan(keys);
}

void CanvasContainerViewController::keyPressEvent(QKeyEvent* event) {
    if (handleKeys(KeyPressesDetector::detect({KeyPress::fromEvent(*event)}))) return;
    AppViewController::keyPressEvent(event);
}

// --- The page's ping ---

void CanvasContainerViewController::startReloadTimer() {
    if (!hasProgram_ || !programLoaded_ || reloadTimer_) return;
    reloadTimer_ = std::make_unique<MainQueueTimer>();
    reloadTimer_->start(std::chrono::seconds(pingSeconds), [this] { pingCanvas(); });
}

// A page whose script fails gets its program loaded again. A page that is only slow to answer
// (busy with a large program, or with the machine under load) is left alone: loading it again
// would throw away whatever was typed since its last save. The next ping asks again.
void CanvasContainerViewController::pingCanvas() {
    if (!reloadTimer_) return;
    reloadTimer_->start(std::chrono::seconds(pingSeconds), [this] { pingCanvas(); });
    if (!canvas_ || !services_.ping) return;
    QPointer<CanvasContainerViewController> self = this;
    services_.ping(*canvas_, [self](const std::optional<Error>& error) {
        if (!self || !error || !self->canvas_) return;
        if (isTimeOut(*error)) return;
        self->canvas_->reloadProgram();
    });
}

// --- Leaving ---

void CanvasContainerViewController::programIdentifierUpdated(const QVariantMap& userInfo) {
    const QString identifier = userInfo.value(QStringLiteral("newIdentifier")).toString();
    if (identifier.isEmpty()) return;
    if (canvas_) canvas_->updateProgramIdentifier(identifier);
    RobotSensorData::setActiveProgramId(identifier);
}

void CanvasContainerViewController::closeButtonTapped() {
    setFocus();
    if (isFirstProgram_ && !ConfigHelper::isfirstTimeOfFirstProgram()) {
        showFirstProgramAlert();
        return;
    }
    if (activityMode_ && activityMode_->closeGoesBackToSteps()) return;
    if (canvas_) canvas_->exitCanvas();
    dismissCanvasContainer();
}

// The first-program tutorial ends here: the screen closes only on "Next".
void CanvasContainerViewController::showFirstProgramAlert() {
    ConfigHelper::setfirstTimeOfFirstProgram(true);
    if (services_.analytics) services_.analytics->trackEvent(Analytics::word(&EventName::canvasTutorialFinished));
    QPointer<CanvasContainerViewController> self = this;
    genericAlert_ = GenericAlertViewController::singleButtonAlertControllerWithTitle(
        localized(QStringLiteral("Nice Job!")),
        localized(QStringLiteral("You created your first program to run on your robot.\n\nNow complete the \"Blocks\" activities to go further.")),
        [] {},
        AlertAction::actionWithTitle(localized(QStringLiteral("Next")), AlertAction::Default, [self] {
            AccountManager::sharedInstance().startTutorial(3);
            if (!self) return;
            if (self->canvas_) self->canvas_->exitCanvas();
            self->dismissCanvasContainer();
        }));
    genericAlert_->showFromViewController(this, closeButton_);
}

void CanvasContainerViewController::exitCanvas() {
    hideLiveSensorPanel();
    if (services_.robot->programDelegate() == this) services_.robot->setProgramDelegate(nullptr);
    SensorStore::closeThreadConnection();
    services_.content->resolvePendingUploads();
    NotificationCenter::defaultCenter().post(ExitCanvasNotification);
}

// The screen closes back to the screen that opened it, taking along what it presents itself (the
// completion alert): a steps screen, an answer review, a details drawer or a list stays as it was.
// Opened without a presenter, it goes back through the unwind when a screen below has the action.
void CanvasContainerViewController::dismissCanvasContainer() {
    if (reloadTimer_) reloadTimer_->stop();
    reloadTimer_.reset();
    if (ViewController* opener = presentingViewController()) {
        opener->dismiss(true);
        return;
    }
    if (SceneRegistry::shared().canUnwind(this, unwindSegue)) performSegue(unwindSegue);
}

void CanvasContainerViewController::presentRobotConnectionHelp() { performSegue(connectionSegue); }

std::optional<QString> CanvasContainerViewController::analyticsScreenTitle() const {
    if (activityMode_)
        if (ActivityStepContainerViewController* steps = activityMode_->activityStepsViewController()) return steps->analyticsScreenTitle();
    if (auto* screen = dynamic_cast<AppViewController*>(canvasScreen_.data())) return screen->analyticsScreenTitle();
    return std::nullopt;
}

// The canvas's program, or the one waiting for the canvas.
ProgramModelPtr CanvasContainerViewController::currentProgram() const { return canvas_ ? canvas_->program() : tempProgram_; }

bool CanvasContainerViewController::programIsVirtual() const {
    const ProgramModelPtr program = currentProgram();
    return program && program->virtualEnv();
}

int CanvasContainerViewController::programType() const {
    const ProgramModelPtr program = currentProgram();
    return program ? program->programTypeValue() : -1;
}

}  // namespace kuldar
