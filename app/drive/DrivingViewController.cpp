/*
 * Runs the driving screen between its controls, the user's settings and the connected robot.
 * Control signals and key presses end as requests through commands_ or the robot, while
 * robotChanged switches between the controls and the connection screens laid over them. Appearing
 * loads the settings, stops a running program and subscribes to robot changes; disappearing stops
 * a moving robot, saves, unsubscribes and ends aiming. The overlay pointers double as state: a set
 * one means that aiming is under way, and closing, rotation and resizing all depend on it.
 */
#include "app/drive/DrivingViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/drive/AutoAimOverlayView.h"
#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/DriveSlider.h"
#include "app/drive/DrivingViewControllerDelegate.h"
#include "app/drive/RobotManagerDriveRobot.h"
#include "app/drive/controls/BrightnessControlView.h"
#include "app/drive/controls/CartesianJoystickControl.h"
#include "app/drive/controls/ColorPicker.h"
#include "app/drive/controls/JoystickControl.h"
#include "app/drive/controls/KeyboardControl.h"
#include "app/platform/Animator.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/Window.h"
#include "app/robot/RobotManager.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotTypeDictionary.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/inputs/KeyPressesDetector.h"
#include "app/ui/kit/inputs/Switch.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ViewLayer.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"

#include <QApplication>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>

namespace kuldar {

namespace {

constexpr double joystickPadding = 0.2;
constexpr int kestType = 9;
// The models whose light the screen cannot set: TX-5D, M4-K4 and M4-P7.
bool hasUnsupportedColors(int type) { return type == 5 || type == 6 || type == 7; }

}  // namespace

// Sees every press of the pointer in the application, so that one anywhere on the screen puts
// the aim hint away, whichever of its controls takes it.
class DrivingViewController::PressWatcher : public QObject {
public:
    // The screen is its parent, so the watcher is destroyed with it, and Qt then drops it from the
    // application's filters.
    explicit PressWatcher(DrivingViewController& screen) : QObject(&screen), screen_(screen) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        // An application-wide filter also sees events sent to window objects, which are not
        // widgets, so the type is tested before the cast. The answer is false in every case, so
        // the pressed control still gets its press.
        if (event->type() == QEvent::MouseButtonPress && screen_.calibrationHintView_ && watched->isWidgetType() &&
            screen_.isAncestorOf(static_cast<QWidget*>(watched)))
            screen_.dismissCalibrationHintAnimated(true);
        return false;
    }

private:
    DrivingViewController& screen_;
};

DrivingViewController::Services DrivingViewController::applicationServices() {
    return {std::make_shared<RobotManagerDriveRobot>(RobotManager::sharedInstance()), AccountManager::sharedInstance(),
            AnalyticsManager::sharedInstance(), HeadingSource::shared()};
}

// commands_ keeps a reference to the robot that services_ holds, so services_ must be initialised
// first and the shared pointer must not be replaced while the screen lives.
DrivingViewController::DrivingViewController(Services services, QWidget* parent)
    : AppViewController(parent), services_(std::move(services)), commands_(*services_.robot), pressWatcher_(new PressWatcher(*this)) {
    buildLayout();
    connectControls();
}

// The services can outlive the screen, so it takes itself out of each one that may still call it.
// The heading source is cleared only if this screen is still its delegate, since another may have
// taken its place.
DrivingViewController::~DrivingViewController() {
    if (robotObserver_) NotificationCenter::defaultCenter().removeObserver(*robotObserver_);
    if (services_.headings.delegate() == this) services_.headings.setDelegate(nullptr);
    services_.robot->setAutoAimDelegate(nullptr);
    keyboardControl_->setDelegate(nullptr);
    brightnessControlView_->setDelegate(nullptr);
    joystickControl_->setDelegate(nullptr);
}

std::optional<QString> DrivingViewController::analyticsScreenTitle() const { return Analytics::word(&PageName::driving); }

InterfaceOrientationMask DrivingViewController::supportedInterfaceOrientations() const {
    // While the connection screens lie on top, they decide the orientation.
    if (auto* help = qobject_cast<AppViewController*>(helpViewController_.data())) return help->supportedInterfaceOrientations();
    return Device::isPad() ? InterfaceOrientationMaskLandscape : InterfaceOrientationMaskAllButUpsideDown;
}

bool DrivingViewController::shouldAutorotate() const {
    if (auto* help = qobject_cast<AppViewController*>(helpViewController_.data())) return help->shouldAutorotate();
    // The order of these tests matters: aim-only mode on a pad may rotate even with the ring open,
    // whereas otherwise an open ring holds the orientation. Without a ring, only a presented
    // screen prevents rotation.
    if (drivingMode_ == aimOnlyMode && Device::isPad()) return true;
    if (calibrationOverlayView_) return false;
    return presentedViewController() == nullptr;
}

QAbstractButton* DrivingViewController::keyboardToggle() const { return keyboardToggle_; }

// viewDidDisappear calls the delegate only while both the delegate and its owner are set, so a
// delegate given with a null owner hears nothing.
void DrivingViewController::setDelegate(DrivingViewControllerDelegate* delegate, QObject* owner) {
    delegate_ = delegate;
    delegateOwner_ = owner;
}

void DrivingViewController::connectControls() {
    connect(joystickControl_, &TrackingControl::valueChanged, this, &DrivingViewController::joystickChanged);
    connect(speedSlider_, &DriveSlider::valueEdited, this, &DrivingViewController::speedChanged);
    connect(brightnessSlider_, &DriveSlider::valueEdited, this, &DrivingViewController::brightnessChanged);
    connect(colorPicker_, &TrackingControl::valueChanged, this, &DrivingViewController::colorChanged);
    connect(keyboardToggle_, &QAbstractButton::toggled, this, &DrivingViewController::pressedKeyboardToggle);
    connect(closeButton_, &QPushButton::clicked, this, &DrivingViewController::dismissTapped);
    connect(autoAimButton_, &QPushButton::clicked, this, &DrivingViewController::autoAimIconTapped);
    connect(reverseButton_, &QPushButton::clicked, this, &DrivingViewController::reverseButtonTapped);
    // The aim button is followed through eventFilter instead of clicked, because aiming starts at
    // the press and can go on as a drag.
    calibrateButton_->installEventFilter(this);
    // The lambda holds its own share of the robot rather than the screen, so the query stays valid
    // for as long as the control keeps it.
    keyboardControl_->setRoverQuery([robot = services_.robot] { return robot->isRover(); });
}

// --- Presentation -------------------------------------------------------------------------

void DrivingViewController::presentInWindowBy(ViewController& presenter) {
    Window* key = Window::keyWindow();
    ViewController* root = key ? key->rootViewController() : nullptr;
    const bool pad = root && root->traitCollection().userInterfaceIdiom == InterfaceIdiom::Pad;
    // The controller is given only a raw pointer to this delegate, so the screen has to own it
    // until dismissInWindow.
    drivingTransitionDelegate_ = std::make_unique<DrawerTransitioningDelegate>(DrawerType::Bottom, pad ? padSheetHeight : -1, true);
    setModalPresentationStyle(PresentationStyle::Custom);
    setTransitioningDelegate(drivingTransitionDelegate_.get());
    presenter.present(this, true);
}

void DrivingViewController::dismissInWindow() {
    // The raw pointer is cleared before its object is freed.
    setTransitioningDelegate(nullptr);
    drivingTransitionDelegate_.reset();
}

// --- Life cycle ---------------------------------------------------------------------------

void DrivingViewController::viewDidLoad() {
    AppViewController::viewDidLoad();
    QPalette status = statusView_->palette();
    status.setColor(QPalette::Window, TrovColor::quevBlue().toQColor());
    statusView_->setPalette(status);
    calibrateSpeedSlider();
    rotateSliders();
    services_.robot->initializeRobotHeadingForProgram();
    // Setting the toggle would otherwise run pressedKeyboardToggle through its toggled signal
    // before the keyboard control has its delegate. It is called once by hand below, when both
    // delegates are in place.
    keyboardToggle_->blockSignals(true);
    keyboardToggle_->setChecked(true);
    keyboardToggle_->blockSignals(false);
    keyboardControl_->setDelegate(this);
    brightnessControlView_->setDelegate(this);
    brightnessControlView_->show();
    pressedKeyboardToggle();
    commands_.setLastDriveHeading(0);
    autoAimButton_->setAccessibleName(localized(QStringLiteral("Auto Aim")));
    calibrateButton_->setAccessibleName(localized(QStringLiteral("Aim")));
    joystickControl_->setDelegate(this);
}

// The wheel shows the light the robot has now, where it is known and lit: a program or the editor
// may have set another colour than the user's. The user's settings stay as they are.
void DrivingViewController::showRobotLight() {
    // Nothing changes on the wheel when the light is unknown or has no lit colour, so it keeps
    // what viewWillAppear has just put there from the settings. That is why this has to run after
    // them.
    const std::optional<QColor> light = services_.robot->mainLight();
    const auto lit = light ? TrovColor::fromLight(*light) : std::nullopt;
    if (!lit) return;
    colorPicker_->setValue(lit->first);
    colorPicker_->setBrightness(lit->second);
}

void DrivingViewController::viewWillAppear(bool animated) {
    AppViewController::viewWillAppear(animated);
    settings_ = services_.accounts.settings();
    // The code below reads the settings without checking, so an account without any gets a fresh
    // model, which is saved on leaving like any other.
    if (!settings_) settings_ = std::make_shared<SettingsModel>();
    colorPicker_->setValue(settings_->robotColor());
    colorPicker_->setBrightness(settings_->robotBrightness());
    showRobotLight();
    brightnessSlider_->setValue(settings_->robotBrightness());
    speedSlider_->setValue(settings_->robotSpeed());
    // The scale is read back from the slider rather than from the settings, because the slider has
    // brought the speed into its range: with a minimum of 0.1, a stored 0.05 drives at 0.1.
    joystickControl_->setScale(speedSlider_->value());
    joystickControl_->setPadding(joystickPadding);
    if (!alwaysShowAimHint_ && settings_->completedAimHint() && calibrationHintView_) {
        calibrationHintView_->hide();
        calibrationHintView_->deleteLater();
        calibrationHintView_ = nullptr;
        calibrationHintLabel_ = nullptr;
    }
    updateCloseButton();
    // A running program stops when the driving screen opens.
    services_.robot->stopProgram();
    // The notification tells only of later changes, so the present robot is taken up by hand. The
    // test below keeps a second appearance without a disappearance between from subscribing twice.
    robotChanged();
    if (!robotObserver_) {
        robotObserver_ = NotificationCenter::defaultCenter().addObserver(RobotManagerRobotChangedNotification, this,
                                                                         [this](const Notification&) { robotChanged(); });
    }
}

void DrivingViewController::viewDidAppear(bool animated) {
    AppViewController::viewDidAppear(animated);
    // The keys drive the robot: the sheet takes them as soon as it is up.
    setFocus(Qt::OtherFocusReason);
    // Any press on the screen, whichever control takes it, puts the aim hint away.
    if (calibrationHintView_) qApp->installEventFilter(pressWatcher_);
}

void DrivingViewController::viewWillDisappear(bool animated) {
    AppViewController::viewWillDisappear(animated);
    if (commands_.isActivelyDriving()) {
        stopControls();
        // A held letter key already stopped the robot through the keyboard control; the robot
        // hears one stop either way.
        if (commands_.isActivelyDriving()) commands_.sendStop(commands_.lastDriveHeading());
    }
    if (settings_) services_.accounts.saveSettings(settings_);
    // A hidden screen must not set itself up for a new robot. Resetting the observer also lets the
    // next viewWillAppear subscribe again, and leaves the destructor nothing to remove.
    if (robotObserver_) {
        NotificationCenter::defaultCenter().removeObserver(*robotObserver_);
        robotObserver_.reset();
    }
}

void DrivingViewController::viewDidDisappear(bool animated) {
    AppViewController::viewDidDisappear(animated);
    qApp->removeEventFilter(pressWatcher_);
    if (autoAimOverlayView_) autoAimEnded();
    if (calibrationOverlayView_) {
        calibrationOverlayView_->endAimingManuallyForKestRobot();
        // The ring has left the window with the screen, which ends aiming on every model.
        if (calibrationOverlayView_) calibrationOverlayView_->windowDidGo();
    }
    dismissInWindow();
    // This comes last, so that nothing here touches the screen after the delegate has heard that
    // it is gone.
    if (delegate_ && delegateOwner_) delegate_->drivingViewControllerDidDismiss(this);
}

void DrivingViewController::resizeEvent(QResizeEvent* event) {
    AppViewController::resizeEvent(event);
    rotateSliders();
    // The connection screens are outside the layout, so they have to be given the new size by
    // hand.
    if (helpViewController_) helpViewController_->setGeometry(rect());
    if (autoAimOverlayView_) updateLocationManagerHeadingOrientation();
}

bool DrivingViewController::eventFilter(QObject* watched, QEvent* event) {
    if (watched == driveArea_ && event->type() == QEvent::Resize) layoutDriveArea();
    if (watched == calibrateButton_) {
        // The cast comes before the type is known; mouse is read only in the three mouse cases. Qt
        // keeps sending the moves and the release to the button that took the press, even when the
        // pointer has left it, so this one filter sees the whole gesture. Positions are passed on
        // as global ones because the gesture runs beyond the button.
        auto* mouse = static_cast<QMouseEvent*>(event);
        switch (event->type()) {
        case QEvent::MouseButtonPress:
            if (mouse->button() == Qt::LeftButton) {
                // Cleared at each press, so that a drag from an earlier gesture cannot make a
                // plain click end aiming on release.
                calibrateButton_->setProperty("dragged", false);
                toggleCalibration(mouse->globalPosition().toPoint());
            }
            return false;
        case QEvent::MouseMove:
            if (mouse->buttons() & Qt::LeftButton) {
                calibrateButton_->setProperty("dragged", true);
                updateCalibration(mouse->globalPosition().toPoint());
            }
            return false;
        case QEvent::MouseButtonRelease:
            // A click opens the ring (or, the second time, ends aiming); a press dragged round
            // the ring aims in one gesture and ends aiming when let go.
            if (mouse->button() == Qt::LeftButton && calibrateButton_->property("dragged").toBool()) endCalibration();
            return false;
        default: break;
        }
    }
    return AppViewController::eventFilter(watched, event);
}

// --- The robot ----------------------------------------------------------------------------

void DrivingViewController::robotChanged() {
    // Runs on every appearance and every robot notification, so both branches must bear being
    // repeated. Without a robot, an open ring is ended as if the overlay itself had reported it,
    // and the controls are stopped so that none goes on driving for the next robot.
    if (services_.robot->isRobotConnected()) {
        removeHelpScreen();
        configureForRobot();
    } else {
        showHelpScreen();
        if (calibrationHintLabel_) calibrationHintLabel_->clear();
        if (calibrationOverlayView_) calibrationOverlayViewDidEnd(calibrationOverlayView_);
        colorContainer_->show();
        unsupportedColorPickerView_->hide();
        keyboardControl_->stop();
        joystickControl_->stop();
        leftThrottle_->stop();
        rightThrottle_->stop();
    }
    calibrateSpeedSlider();
}

void DrivingViewController::configureForRobot() {
    const int type = services_.robot->robotType();
    // An unknown model has no row; the name and the picture's name then fall back to empty
    // strings, and a missing picture leaves the label blank.
    const RobotTypeDictionary* row = RobotTypeDictionary::robotTypeDictionaryForType(type);
    const bool unsupported = hasUnsupportedColors(type);
    colorContainer_->setVisible(!unsupported);
    unsupportedColorPickerView_->setVisible(unsupported);
    if (unsupported) {
        const Image placeholder = ImageColor::bundledImageNamed(QStringLiteral("drive_placeholder_") + (row ? row->imageName() : QString()));
        unsupportedColorPickerView_->setPixmap(placeholder.isNull() ? QPixmap()
                                                                    : placeholder.pixmap().scaled(unsupportedColorPickerView_->size(),
                                                                                                  Qt::KeepAspectRatio,
                                                                                                  Qt::SmoothTransformation));
    }
    autoAimButton_->setVisible(type == kestType);
    reverseButton_->hide();
    // The joystick and the keyboard control share the driving area, and the toggle decides which
    // is used. A new robot does not change that choice.
    joystickControl_->setVisible(!keyboardToggle_->isChecked());
    const bool rover = services_.robot->isRover();
    // The rover is driven by speed and rotation rate instead of a heading, so it gets no aim
    // button or hint, but the shift and control hints that belong to its keyboard driving.
    calibrateButton_->setVisible(!rover);
    if (calibrationHintView_) calibrationHintView_->setVisible(!rover);
    if (!rover && calibrationHintLabel_)
        calibrationHintLabel_->setText(localizedFormat(QStringLiteral("Tap to aim %@"), {row ? row->name() : QString()}));
    rcDriveShiftUi_->setVisible(rover);
    rcDriveControlUi_->setVisible(rover);
    leftThrottle_->hide();
    rightThrottle_->hide();
    // In aim-only mode every set-up asks for the ring, including the one after a lost robot has
    // come back.
    if (drivingMode_ == aimOnlyMode) startCalibration();
}

void DrivingViewController::showHelpScreen() {
    // Repeated notifications without a robot must not stack a second copy.
    if (helpViewController_) return;
    // The robot connection screens, whoever provides them.
    ViewController* help = SceneRegistry::shared().instantiateInitial(Storyboard::connectionName);
    // With no connection scene registered, the screen simply stays as it is.
    if (!help) return;
    addChildViewController(help, this);
    // It lies over the controls, which have nothing to drive meanwhile, rather than in their
    // layout.
    layout()->removeWidget(help);
    help->setAutoFillBackground(true);
    help->setGeometry(rect());
    help->raise();
    help->show();
    helpViewController_ = help;
}

void DrivingViewController::removeHelpScreen() {
    if (!helpViewController_) return;
    ViewController* help = helpViewController_;
    // Cleared first, so that a resize or an orientation query during the removal no longer reaches
    // the departing screen. deleteLater lets any of its handlers still running finish before it is
    // destroyed.
    helpViewController_ = nullptr;
    help->hide();
    help->removeFromParentViewController();
    help->deleteLater();
    // The keys drive again once the connection screens have gone.
    if (isVisible()) setFocus(Qt::OtherFocusReason);
}

void DrivingViewController::stopControls() {
    keyboardControl_->stop();
    joystickControl_->stop();
    leftThrottle_->stop();
    rightThrottle_->stop();
}

void DrivingViewController::calibrateSpeedSlider() {
    // The rover needs a higher floor. At 0.3 its ordinary keyboard speed is 127 * 0.3 * 0.7 =
    // 26.67, sent as 26; at 0.1 a rolling robot gets 25.5 of 255, sent as 25 unless it is a Zuno,
    // whose speed is lifted. Going from a rolling robot at 0.2 to the rover raises the slider to
    // 0.3 without a valueEdited.
    speedSlider_->setRange(services_.robot->isRover() ? 0.3 : 0.1, 1.0);
}

// --- Closing ------------------------------------------------------------------------------

void DrivingViewController::dismissTapped() {
    // The button closes the topmost thing first: auto aim, then the ring, then the screen. In
    // drive mode closing the ring leaves the screen open; in any other mode the screen goes with
    // it.
    if (autoAimOverlayView_) {
        autoAimEnded();
    } else if (calibrationOverlayView_) {
        if (drivingMode_ == driveMode) {
            CalibrationOverlayView* overlay = calibrationOverlayView_;
            // The member is cleared before the call because the overlay deletes itself and must
            // not be used afterwards, not even by a callback that arrives during the removal.
            calibrationOverlayView_ = nullptr;
            overlay->removeFromSuperview();
        } else {
            dismiss(true);
        }
    } else if (ViewController* presenter = presentingViewController()) {
        presenter->dismiss(true);
    }
    updateCloseButton();
}

void DrivingViewController::mousePressEvent(QMouseEvent* event) {
    AppViewController::mousePressEvent(event);
    // When the watcher has already seen this press, the hint pointer is null by now and nothing
    // happens twice.
    if (calibrationHintView_) dismissCalibrationHintAnimated(true);
}

void DrivingViewController::dismissCalibrationHintAnimated(bool animated) {
    if (calibrationHintView_) {
        QWidget* hint = calibrationHintView_;
        // Both pointers are dropped before the fade starts, so a second press starts no second
        // fade and robotChanged no longer writes to a label on its way out.
        calibrationHintView_ = nullptr;
        calibrationHintLabel_ = nullptr;
        if (animated) {
            AnimationOptions fade;
            fade.duration = 0.2;
            // The hint can be destroyed with the screen during the 0.2 s, so both callbacks test a
            // guarded pointer. Opacity runs against progress: at 0.25 it is 0.75.
            QPointer<QWidget> fading(hint);
            Animator::animate(
                fade, [fading](double progress) { if (fading) ViewLayer::of(fading).setOpacity(1 - progress); },
                [fading] {
                    if (fading) fading->deleteLater();
                });
        } else {
            hint->hide();
            hint->deleteLater();
        }
    }
    qApp->removeEventFilter(pressWatcher_);
    // There are no settings before the first viewWillAppear. Once recorded, the completed hint is
    // removed at the next appearance unless it is to be shown always.
    if (!settings_) return;
    settings_->setCompletedAimHint(true);
    services_.accounts.saveSettings(settings_);
}

// --- Keys ---------------------------------------------------------------------------------

bool DrivingViewController::pressesBegan(const QList<KeyPress>& presses) {
    // The result tells keyPressEvent whether the press was used; an unused one goes on to the base
    // class.
    if (!keyboardControl_->isVisible()) return false;
    const int keys = KeyPressesDetector::detect(presses);
    if (BrightnessControlView::shouldHandleKeyPresses(keys)) {
        // The keyboard control is told that these presses have ended, so a brightness key does not
        // count as held for driving.
        keyboardControl_->pressesEnded(presses);
        brightnessControlView_->pressesBegan(keys, static_cast<float>(brightnessSlider_->value()));
        return true;
    }
    brightnessControlView_->pressesEnded();
    // Set before the press is handed over, so that driving starts from the last heading and the
    // slider's present speed.
    keyboardControl_->setupWithHeading(commands_.lastDriveHeading(), speedSlider_->value());
    return keyboardControl_->pressesBegan(presses);
}

void DrivingViewController::pressesEnded(const QList<KeyPress>& presses) {
    if (keyboardControl_->isVisible()) passKeyPressesEndedToControls(presses);
}

// Passed on even while the keyboard control is hidden, unlike an ordinary release, so that a
// cancelled press leaves no key held there.
void DrivingViewController::pressesCancelled(const QList<KeyPress>& presses) { passKeyPressesEndedToControls(presses); }

void DrivingViewController::passKeyPressesEndedToControls(const QList<KeyPress>& presses) {
    brightnessControlView_->pressesEnded();
    keyboardControl_->pressesEnded(presses);
}

void DrivingViewController::keyPressEvent(QKeyEvent* event) {
    const KeyPress press = KeyPress::fromEvent(*event);
    if (!keyboardControl_->isVisible()) {
        AppViewController::keyPressEvent(event);
        return;
    }
    // A held key repeats: the keyboard control knows repeats and ignores them, but the brightness
    // control would step at the system's repeat rate.
    if (press.isAutoRepeat) {
        if (!keyboardControl_->pressesBegan({press})) AppViewController::keyPressEvent(event);
        return;
    }
    if (!pressesBegan({press})) AppViewController::keyPressEvent(event);
}

void DrivingViewController::keyReleaseEvent(QKeyEvent* event) {
    const KeyPress press = KeyPress::fromEvent(*event);
    if (press.isAutoRepeat) {
        // The release X11 pairs with each repeat: the key is still held.
        keyboardControl_->pressesEnded({press});
        return;
    }
    pressesEnded({press});
    AppViewController::keyReleaseEvent(event);
}

bool DrivingViewController::isApplicationActive() const {
    const Qt::ApplicationState state = QGuiApplication::applicationState();
    // An inactive application, one that is visible but not in front, still counts as active here.
    return state != Qt::ApplicationSuspended && state != Qt::ApplicationHidden;
}

}  // namespace kuldar
