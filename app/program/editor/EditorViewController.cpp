/*
 * Runs the screen around the editor page: it creates the page's bridge, waits until the page
 * reports ready, then sends it the robot, theme, volume and program. The page and the program can
 * arrive in either order; whichever comes second triggers the load, because tryLoadProgram returns
 * until both are there. Later changes of robot, volume, theme and colour readings are passed on
 * through the same bridge, and dropped while there is none. Observers live only between appearing
 * and disappearing, and disappearing also stops the running program.
 */
#include "app/program/editor/EditorViewController.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/program/editor/EditorContentManager.h"
#include "app/content/edits/ProgramEdits.h"
#include "app/content/records/StoreWrites.h"
#include "app/platform/AudioSession.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/editor/CanvasDelegate.h"
#include "app/program/editor/CanvasVideoRecorder.h"
#include "app/program/editor/EditorBridge.h"
#include "app/program/editor/EditorRobotManager.h"
#include "app/program/editor/EditorViewControllerBridge.h"
#include "app/program/editor/MatrixAnimationLoadingModalViewController.h"
#include "app/program/editor/TextCanvasRibbonModel.h"
#include "app/program/editor/TextCanvasRibbonView.h"
#include "app/program/editor/VWWebBrowserViewController.h"
#include "app/program/editor/WebViewInputAccessory.h"
#include "app/robot/RobotNotifications.h"

#include <QGuiApplication>
#include <QUuid>
#include <QVBoxLayout>

namespace kuldar {

namespace {

// Program types.
constexpr int textProgramType = 2;

}  // namespace

EditorViewController::EditorViewController(EditorScreenServices services, QWidget* parent)
    : AppViewController(parent), services_(services) {
    setObjectName(sceneIdentifier);
    // The page (and a Text program's ribbon above it) fill the screen.
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
}

EditorViewController::~EditorViewController() {
    // Needed here too, since a screen can be destroyed without having disappeared first.
    stopObserving();
    services_.robot->clearSensorDelegate(this);
    // The saving panel and the recorder may outlive this screen, so their pointers back to it are
    // cleared before it is gone.
    if (animationModal_) animationModal_->setDelegate(nullptr);
    if (CanvasVideoRecorder* recorder = videoRecorderViewController()) recorder->setDelegate(nullptr);
    // A virtual world still open over the screen reports its close to nobody.
    if (auto* stack = qobject_cast<UINavigationController*>(presentedViewController()))
        if (auto* world = qobject_cast<VWWebBrowserViewController*>(stack->topViewController()); world && world->delegate() == this)
            world->setDelegate(nullptr);
    // The page's web view is a child of this screen: the bridge goes while it is still there.
    editorBridge_.reset();
}

void EditorViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    sessionStart_ = QDateTime::currentDateTime();
    services_.audio->setCategory(AudioSession::Category::Playback);
    services_.audio->setActive(true);
    services_.robot->setSensorDelegate(this);
}

void EditorViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    startObserving();
    setupTextCanvasRibbon();
}

void EditorViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    services_.robot->stopProgram();
    stopObserving();
}

void EditorViewController::startObserving() {
    // Clearing first keeps one set of observers when the screen appears twice without disappearing
    // between; otherwise each change would be handled twice.
    stopObserving();
    observers_.append(NotificationCenter::defaultCenter().addObserver(RobotManagerRobotChangedNotification, this,
                                                                      [this](const Notification&) { robotChanged(); }));
    connections_.append(connect(services_.audio, &AudioSession::outputVolumeChanged, this, [this] { updateVolumeLevel(false); }));
    if (auto* application = qobject_cast<QGuiApplication*>(QCoreApplication::instance())) {
        connections_.append(connect(application, &QGuiApplication::applicationStateChanged, this, [this](Qt::ApplicationState state) {
            // States other than active, such as inactive or hidden, count as resigning, so merely
            // switching to another application stops the program and releases the audio session.
            if (state == Qt::ApplicationActive) applicationDidBecomeActive();
            else applicationWillResignActive();
        }));
    }
}

void EditorViewController::stopObserving() {
    for (NotificationCenter::Token token : std::as_const(observers_)) NotificationCenter::defaultCenter().removeObserver(token);
    observers_.clear();
    for (const QMetaObject::Connection& connection : std::as_const(connections_)) disconnect(connection);
    connections_.clear();
}

void EditorViewController::applicationWillResignActive() {
    services_.audio->setActive(false);
    services_.robot->stopProgram();
}

void EditorViewController::applicationDidBecomeActive() {
    services_.audio->setActive(true);
    updateVolumeLevel(true);
}

void EditorViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    if (editorBridge_) editorBridge_->updateTheme(traitCollection().userInterfaceStyle);
}

void EditorViewController::initializeCanvas() {
    // A second initialisation replaces the page and starts its set-up afresh.
    editorBridge_.reset();
    // Holds tryLoadProgram back until the new page has called readySteps; a program set meanwhile
    // is only stored.
    isInitialized_ = false;
    auto adapter = std::make_shared<EditorViewControllerBridge>(this);
    // The ready callback uses editorBridge_ without a check, so it must not run before this
    // assignment is complete.
    editorBridge_ = std::make_unique<EditorBridge>(adapter, false, false, this, [this] { readySteps(); }, services_.bridge);
}

// Gives a map with one entry, or an empty one when the analytics vocabulary has no word for the
// key or the value is absent.
QVariantMap EditorViewController::analyticsProperty(std::optional<QString> PropertyKey::*key, const std::optional<QString>& value) {
    const std::optional<QString> name = Analytics::word(key);
    if (!name || !value) return {};
    return QVariantMap{{*name, *value}};
}

void EditorViewController::readySteps() {
    // Set before tryLoadProgram below, which would otherwise return at its first check and leave a
    // waiting program unloaded.
    isInitialized_ = true;
    robotChanged();
    editorBridge_->updateTheme(traitCollection().userInterfaceStyle);
    // Forced, because a new page has not been told the level even if it is unchanged since the
    // last page.
    updateVolumeLevel(true);
    tryLoadProgram();
    setupTextCanvasRibbon();
}

void EditorViewController::setProgram(const ProgramModelPtr& program) {
    program_ = program;
    tryLoadProgram();
    // A Text program that arrives after the page was ready gets its ribbon now, not only at the
    // next appearance.
    if (isInitialized_) setupTextCanvasRibbon();
}

void EditorViewController::tryLoadProgram() {
    // Reached from both setProgram and readySteps; the call that comes too early ends here without
    // effect.
    if (!isInitialized_ || !editorBridge_ || !program_ || !program_->programFile()) return;
    if (services_.content->isTutorialProgram(*program_)) {
        if (program_->contentType() == ProgramModel::ContentTypeUser) {
            // The tutorial is made the user's own program: it and its file take one new identifier.
            const QString identifier = QUuid::createUuid().toString(QUuid::WithoutBraces).toUpper();
            const auto renew = [&] {
                program_->setIdentifier(identifier);
                program_->programFile()->setIdentifier(identifier);
            };
            // In a store, both identifiers change inside one write; a program without a store is
            // changed directly.
            if (ObjectStore* store = program_->store()) StoreWrites::inWrite(*store, renew);
            else renew();
        }
        // Tracked for a tutorial of whatever content type, whether or not it was given a new
        // identifier above.
        services_.analytics->trackEvent(Analytics::word(&EventName::tutorialProgramOpened),
                                        analyticsProperty(&PropertyKey::from, Analytics::word(&PropertyValue::canvas)));
    }
    reloadProgram();
}

void EditorViewController::reloadProgram() {
    if (!editorBridge_ || !program_) return;
    // When no file for editing is returned, the page keeps what it shows.
    if (const ProgramFileModelPtr file = ProgramEdits::labFileForEditing(*program_)) editorBridge_->loadProgram(*file, isTutorialProgram_);
}

void EditorViewController::robotChanged() {
    if (!editorBridge_) return;
    editorBridge_->setConnectedRobot(services_.robot->robotType(), program_ && program_->virtualEnv());
}

void EditorViewController::updateVolumeLevel(bool force) {
    // A volume equal to lowVolume is not low. Unless forced, the page hears only crossings:
    // falling below the limit sends true once, and falling further sends nothing.
    const bool low = services_.audio->outputVolume() < lowVolume;
    if (!force && low == isLowVolume_) return;
    isLowVolume_ = low;
    if (editorBridge_) editorBridge_->setAudioState(low);
}

void EditorViewController::setupTextCanvasRibbon() {
    // Called at each appearance, when the page is ready and when a program is set; the ribbonView_
    // check makes the repeated calls harmless, so one ribbon is built.
    if (!program_ || program_->programTypeValue() != textProgramType || ribbonView_) return;
    // The ribbon docks with the page, so it waits for the page's web view.
    WebView* webView = editorBridge_ ? editorBridge_->webView() : nullptr;
    if (!webView) return;
    QList<TextCanvasRibbonModel> models = TextCanvasRibbonModel::canvasRibbonModel();
    if (Device::isPad()) models = TextCanvasRibbonModel::flatRow(models);
    ribbonView_ = TextCanvasRibbonView::canvasRibbonViewWithModels(models, this);
    WebViewInputAccessory::setCustomInputAccessoryView(*webView, ribbonView_);
}

TextCanvasRibbonView* EditorViewController::ribbonView() const { return ribbonView_; }

MatrixAnimationLoadingModalViewController* EditorViewController::matrixAnimationLoadingDelegate() const {
    return animationModal_;
}

void EditorViewController::keyboardRibbonDidSelectItem(const TextCanvasRibbonModel& item) {
    if (editorBridge_) editorBridge_->keyboardCommand(item.action.commandType, item.action.command);
}

void EditorViewController::colorDataReceived(const RobotColorData& color) {
    if (editorBridge_) editorBridge_->streamColorData(color);
}

void EditorViewController::updateProgramIdentifier(const QString& identifier) {
    if (editorBridge_) editorBridge_->updateProgramField(QStringLiteral("identifier"), identifier);
}

// focusWidget gives the child of this screen that last took focus, which may be none.
void EditorViewController::cancelEditing() {
    // Ends editing in the page (the on-screen keyboard, where there is one, goes with it).
    if (QWidget* focused = focusWidget()) focused->clearFocus();
    if (editorBridge_) editorBridge_->hideModal();
}

void EditorViewController::exitCanvas() {
    // The page's bridge finishes before the delegate hears of the exit, since the delegate may
    // take this screen down.
    if (editorBridge_) editorBridge_->finish();
    if (delegate_) delegate_->exitCanvas();
}

std::optional<QString> EditorViewController::analyticsScreenTitle() const {
    // Without a program the value is -1, which falls to the default like an unknown type and gives
    // no title.
    switch (program_ ? program_->programTypeValue() : -1) {
    case 0: return Analytics::word(&PageName::blockCanvas);
    case 1: return Analytics::word(&PageName::drawCanvas);
    case 2: return Analytics::word(&PageName::textCanvas);
    default: return std::nullopt;
    }
}

}  // namespace kuldar
