#pragma once

#include "app/drive/AutoAimOverlayView.h"
#include "app/drive/CalibrationOverlayView.h"
#include "app/drive/CalibrationOverlayViewDelegate.h"
#include "app/drive/DriveCommands.h"
#include "app/drive/HeadingSource.h"
#include "app/drive/controls/BrightnessControlViewDelegate.h"
#include "app/drive/controls/JoystickControlDelegate.h"
#include "app/drive/controls/KeyboardControlDelegate.h"
#include "app/robot/RobotAutoAimDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/kit/inputs/KeyPress.h"

#include <QPointer>

#include <memory>
#include <optional>

class QAbstractButton;
class QLabel;
class QPushButton;

namespace kuldar {

class AccountManager;
class AnalyticsManager;
class BrightnessControlView;
class CartesianJoystickControl;
class ColorPicker;
class DriveRobot;
class DriveSlider;
class DrawerTransitioningDelegate;
class DrivingViewControllerDelegate;
class JoystickControl;
class KeyboardControl;
class SettingsModel;
class Switch;
class TrovColor;

// The driving screen: a sheet over the bottom of the window that drives the connected robot with
// the keyboard (on by default) or the round joystick, sets the colour and brightness of its main
// light and the driving speed, and aims it by hand (the aim ring) or, on the Kest, by the
// computer's compass. While no robot is connected it shows the robot connection screens instead.
// Mode 0 opens straight into aiming and closes when aiming ends; mode 1 drives.
//
// Its widgets are built in code; the decisions are in DriveCommands and the overlays, and every
// action is a public member that tests call. Main thread only.
class DrivingViewController : public AppViewController,
                              public KeyboardControlDelegate,
                              public BrightnessControlViewDelegate,
                              public JoystickControlDelegate,
                              public CalibrationOverlayViewDelegate,
                              public AutoAimOverlayViewDelegate,
                              public RobotAutoAimDelegate,
                              public HeadingSourceDelegate {
    Q_OBJECT
public:
    static constexpr int aimOnlyMode = 0;
    static constexpr int driveMode = 1;
    static constexpr double padSheetHeight = 360;

    struct Services {
        std::shared_ptr<DriveRobot> robot;
        AccountManager& accounts;
        AnalyticsManager& analytics;
        HeadingSource& headings;
    };
    // The shared robot manager, account manager, analytics and compass.
    static Services applicationServices();

    explicit DrivingViewController(Services services, QWidget* parent = nullptr);
    DrivingViewController() : DrivingViewController(applicationServices()) {}
    ~DrivingViewController() override;

    std::optional<QString> analyticsScreenTitle() const override;
    // The connection screens' answers while they are shown; else landscape on the tablet idiom,
    // and no turning while the aim ring is up.
    InterfaceOrientationMask supportedInterfaceOrientations() const override;
    bool shouldAutorotate() const override;

    // Presentation: a blurred bottom sheet over the presenter's window.
    void presentInWindowBy(ViewController& presenter);
    void dismissInWindow();
    DrawerTransitioningDelegate* drivingTransitionDelegate() const { return drivingTransitionDelegate_.get(); }

    void setDelegate(DrivingViewControllerDelegate* delegate, QObject* owner);
    bool alwaysShowAimHint() const { return alwaysShowAimHint_; }
    void setAlwaysShowAimHint(bool value) { alwaysShowAimHint_ = value; }
    int drivingMode() const { return drivingMode_; }
    void setDrivingMode(int mode) { drivingMode_ = mode; }

    // Actions of the screen's controls.
    void joystickChanged();
    void speedChanged();
    void brightnessChanged();
    void colorChanged();
    void pressedKeyboardToggle();
    void dismissTapped();
    // The aim button's press, drag and release; `location` is where the pointer is, in global
    // coordinates, none without a pointer event.
    void startCalibration(std::optional<QPoint> location = std::nullopt);
    void toggleCalibration(std::optional<QPoint> location = std::nullopt);
    void updateCalibration(QPoint location);
    void endCalibration();
    void autoAimIconTapped();
    void reverseButtonTapped();

    void robotChanged();
    void calibrateSpeedSlider();
    void rotateSliders();
    void updateCloseButton();
    void dismissCalibrationHintAnimated(bool animated);
    void updateLocationManagerHeadingOrientation();
    void autoAimEnded();
    void showAutoAimSuccessToast();

    // Hardware keys, as key presses (the key events come here too). True when the screen took
    // them; the others go on to the screens behind.
    bool pressesBegan(const QList<KeyPress>& presses);
    void pressesEnded(const QList<KeyPress>& presses);
    void pressesCancelled(const QList<KeyPress>& presses);

    // Keyboard driving.
    void keyboardRollWithHeading(double heading) override;
    void keyboardStopRollingWithHeading(double heading) override;
    void keyboardAimWithHeading(double heading) override;
    void keyboardStopAimingWithHeading(double heading) override;
    void keyboardSpeedWithSpeed(double speed) override;
    void willChangeBrightnessToValue(float value) override;
    void didEndMovingJoystickControl() override;
    // Aiming.
    void calibrationOverlayViewDidEnd(CalibrationOverlayView* overlay) override;
    void didResetLedMatrixOnKestRobot() override;
    // Auto aim.
    void autoAimOverlayViewTapped() override;
    void dismissAutoAimOverlayView() override { autoAimEnded(); }
    std::int64_t deviceHeading() override;
    void autoAimRobotSuccess() override;
    void autoAimRobotFailure() override;
    void headingSourceDidChangeAuthorization() override;
    void headingSourceDidUpdateHeading(double magneticHeading) override;

    // State.
    bool isActivelyDriving() const { return commands_.isActivelyDriving(); }
    double lastDriveHeading() const { return commands_.lastDriveHeading(); }
    bool isReversing() const { return commands_.isReversing(); }
    bool isAutoAiming() const { return isAutoAiming_; }
    bool isWaitingForHeading() const { return isWaitingForHeading_; }
    std::optional<double> latestHeading() const { return latestHeading_; }
    CalibrationOverlayView* calibrationOverlayView() const { return calibrationOverlayView_; }
    AutoAimOverlayView* autoAimOverlayView() const { return autoAimOverlayView_; }
    ViewController* helpViewController() const { return helpViewController_; }
    const std::shared_ptr<SettingsModel>& settings() const { return settings_; }

    // The controls.
    JoystickControl* joystickControl() const { return joystickControl_; }
    KeyboardControl* keyboardControl() const { return keyboardControl_; }
    BrightnessControlView* brightnessControlView() const { return brightnessControlView_; }
    ColorPicker* colorPicker() const { return colorPicker_; }
    QWidget* colorPickerContainer() const { return colorContainer_; }
    QLabel* unsupportedColorPickerView() const { return unsupportedColorPickerView_; }
    DriveSlider* brightnessSlider() const { return brightnessSlider_; }
    DriveSlider* speedSlider() const { return speedSlider_; }
    QPushButton* calibrateButton() const { return calibrateButton_; }
    QPushButton* autoAimButton() const { return autoAimButton_; }
    QPushButton* reverseButton() const { return reverseButton_; }
    QPushButton* closeButton() const { return closeButton_; }
    QAbstractButton* keyboardToggle() const;
    QWidget* calibrationHintView() const { return calibrationHintView_; }
    QLabel* calibrationHintLabel() const { return calibrationHintLabel_; }
    QWidget* rcDriveShiftUi() const { return rcDriveShiftUi_; }
    QWidget* rcDriveControlUi() const { return rcDriveControlUi_; }
    CartesianJoystickControl* leftThrottle() const { return leftThrottle_; }
    CartesianJoystickControl* rightThrottle() const { return rightThrottle_; }
    // The joystick's superview, where the overlays go.
    QWidget* driveArea() const { return driveArea_; }

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewDidAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void viewDidDisappear(bool animated) override;
    void keyPressEvent(QKeyEvent* event) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void showRobotLight();
    class PressWatcher;

    void buildLayout();
    // The sheet's ground and its captions for the light or the dark style, under the pad and the
    // key picture that follow the style themselves.
    void applyColours();
    QWidget* buildTopBar();
    QWidget* buildLightColumn();
    QWidget* buildDriveArea();
    QWidget* buildSpeedColumn();
    void layoutDriveArea();
    void connectControls();
    void showHelpScreen();
    void removeHelpScreen();
    void configureForRobot();
    void stopControls();
    void sendLightColor();
    void passKeyPressesEndedToControls(const QList<KeyPress>& presses);
    bool isApplicationActive() const;
    QRectF joystickFrame() const;

    Services services_;
    DriveCommands commands_;
    PressWatcher* pressWatcher_;
    std::unique_ptr<DrawerTransitioningDelegate> drivingTransitionDelegate_;
    DrivingViewControllerDelegate* delegate_ = nullptr;
    QPointer<QObject> delegateOwner_;
    std::shared_ptr<SettingsModel> settings_;
    QPointer<ViewController> helpViewController_;
    QPointer<CalibrationOverlayView> calibrationOverlayView_;
    QPointer<AutoAimOverlayView> autoAimOverlayView_;
    std::optional<double> latestHeading_;
    int drivingMode_ = driveMode;
    bool alwaysShowAimHint_ = false;
    bool isAutoAiming_ = false;
    bool isWaitingForHeading_ = false;
    std::optional<std::uint64_t> robotObserver_;

    QWidget* statusView_ = nullptr;
    QPushButton* closeButton_ = nullptr;
    Switch* keyboardToggle_ = nullptr;
    QWidget* colorContainer_ = nullptr;
    ColorPicker* colorPicker_ = nullptr;
    QLabel* unsupportedColorPickerView_ = nullptr;
    DriveSlider* brightnessSlider_ = nullptr;
    BrightnessControlView* brightnessControlView_ = nullptr;
    QWidget* driveArea_ = nullptr;
    JoystickControl* joystickControl_ = nullptr;
    KeyboardControl* keyboardControl_ = nullptr;
    CartesianJoystickControl* leftThrottle_ = nullptr;
    CartesianJoystickControl* rightThrottle_ = nullptr;
    DriveSlider* speedSlider_ = nullptr;
    QPushButton* calibrateButton_ = nullptr;
    QPushButton* autoAimButton_ = nullptr;
    QPushButton* reverseButton_ = nullptr;
    QWidget* calibrationHintView_ = nullptr;
    QLabel* calibrationHintLabel_ = nullptr;
    QWidget* rcDriveShiftUi_ = nullptr;
    QWidget* rcDriveControlUi_ = nullptr;
    QWidget* aimButtons_ = nullptr;
};

}  // namespace kuldar
