#pragma once

#include "app/analytics/AnalyticsRobotState.h"
#include "app/platform/Error.h"
#include "app/platform/StateMachine.h"
#include "app/robot/FirmwareManager.h"
#include "app/robot/JavaScriptControllerDelegate.h"
#include "app/robot/RobotDiscoveryManagerDelegate.h"
#include "link/platform/MainQueueTimer.h"
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRSensorReceived.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonObject>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>

class KDRFirmwareMessageReceived;
class KDRFirmwareUpdater;

namespace kuldar {

class AccountManager;
class AnalyticsManager;
class KuldarQuevToy;
class KuldarQuevToyListener;
class ProgramController;
class RobotAutoAimDelegate;
class RobotColorData;
class RobotDiscovery;
class RobotProgramDelegate;
class RobotSensorDelegate;
class SettingsModel;
class Image;
class PopupViewControllerAnimation;
class ViewController;

// The application's single owner of the connected robot. All of robot management hangs off its
// lifecycle state machine (RobotLifecycle): looking for robots, connecting one, validating it,
// checking its firmware, asking for its battery and options, and running programs on it. Screens
// and other subsystems fire its events and ask its state through the queries below.
//
// It is robot discovery's delegate: discovery wraps the robot that becomes ready and hands it
// over (the connect steps), and it hears the robot's answers through a response listener of its
// own. Its parts are split by theme: the lifecycle (RobotManager.cpp, RobotManagerStates.cpp),
// connecting and disconnecting (RobotManagerConnection.cpp), validation, queries and battery
// (RobotManagerValidation.cpp, RobotManagerBattery.cpp), the commands of screens
// (RobotManagerCommands.cpp), and the popups and alerts (RobotManagerAlerts.cpp). The actions of
// the states that belong to the firmware hand-over and program runs are the protected hooks at
// the end; each runs inside a firing and may fire further events, which run at once, from the
// state current at that moment. Program runs (RobotManagerPrograms.cpp) go through the runtime of
// each run, made by the installed ProgramControllerFactory; the manager is its delegate.
//
// Main thread only: its state, actions and timers live there; it takes no locks.
class RobotManager : public QObject,
                     public AnalyticsRobotState,
                     public RobotDiscoveryManagerDelegate,
                     public JavaScriptControllerDelegate {
public:
    static inline const QString errorDomain = QStringLiteral("RobotManager");
    enum ErrorCode : int {
        ProgramError = 30000,
        RobotNotConnected = 30001,
        RobotAlreadyUpdating = 30002,
        FirmwareUpdateUnknownError = 30003,
        AnimationsOverLimits = 30004,
    };
    // User-info keys of program errors: where in the user's code (-1 when unknown).
    static inline const QString programErrorLineKey = QStringLiteral("ProgramError_LineNumber");
    static inline const QString programErrorColumnKey = QStringLiteral("ProgramError_ColumnNumber");
    // User-info key of onStartProgram: the program's code.
    static inline const QString programKey = QStringLiteral("program");
    // User-info keys of firings: the error that travels with a transition, and the advertised
    // name of the robot to connect.
    static inline const QString errorKey = QStringLiteral("error");
    static inline const QString nameKey = QStringLiteral("name");
    // User-info key of the battery notification.
    static inline const QString batteryLevelKey = QStringLiteral("batteryLevel");
    // The retry's error message, the code every error of a retry carries.
    static inline const QString connectionRetryMessage = QStringLiteral("connection_retry");
    static constexpr int connectionRetryCode = -1;
    // Attempts for one robot before the user is told it failed.
    static constexpr std::int32_t connectionAttempts = 3;
    // How long a connection may take from validating, and the robot's answers in querying.
    static constexpr std::chrono::seconds feedbackTimeout{10};
    // How long the firmware check may take before the robot is given up as a failed connection.
    static constexpr std::chrono::seconds firmwareCheckTimeout{30};
    // How often the battery is asked while polling, and how long after the success popup's
    // animation the popup goes.
    static constexpr std::chrono::seconds batteryPollInterval{10};
    static constexpr std::chrono::milliseconds connectionPopupLinger{500};
    // How long the robot turns to the computer's north before its heading is made the new zero.
    static constexpr std::chrono::seconds autoAimSettling{1};

    // What the manager works with. Discovery, accounts and analytics are not owned.
    struct Services {
        RobotDiscovery& discovery;
        AccountManager& accounts;
        AnalyticsManager& analytics;
        std::unique_ptr<FirmwareManager> firmwareManager;
    };

    // The one manager, made on first use over the process's toy box, account manager and
    // analytics manager; it lives for the whole process. It switches the toy layer's logging off,
    // which starts the robot link core when nothing has yet. The main queue must be installed.
    static RobotManager& sharedInstance();

    // Builds and activates the state machine in notinitialized_disconnected, observes sign-ins
    // and the application's end, takes the firmware manager and the user's settings, and names
    // the connected robot to analytics for as long as it lives.
    explicit RobotManager(Services services, QObject* parent = nullptr);
    ~RobotManager() override;
    RobotManager(const RobotManager&) = delete;
    RobotManager& operator=(const RobotManager&) = delete;

    // Firing. With a user info, that is passed as it is and the error is left out; with only an
    // error the user info is {"error": error}; with neither it is empty. True when the event
    // fired; a refusal changes nothing. An event the machine does not know is refused too (and
    // logged: it is a fault of the caller).
    bool fireStateMachineEvent(const QString& name);
    bool fireStateMachineEvent(const QString& name, const QVariantMap& userInfo);
    bool fireStateMachineEvent(const QString& name, const Error& error);
    bool fireStateMachineEvent(const QString& name, const std::optional<QVariantMap>& userInfo,
                               const std::optional<Error>& error);

    // The error a transition carries: its user info's "error", else for onDisconnected the
    // error RobotNotConnected, else none.
    static std::optional<Error> errorForTranstion(const StateTransition& transition);
    // An error of the domain "RobotManager" with the code's message from the string table; codes
    // other than those of ErrorCode have no message.
    static Error errorWithCode(int code);

    // State queries.
    bool shouldRunRobotCommand() const;  // ready
    bool isRobotConnected() const override;  // any "initialized_" state
    bool canScanForRobots() const;  // disconnected
    bool isConnectingToRobot() const;  // from connecting until querying is left
    bool isUpdatingFirmware() const;
    // Executing, and the program has raised no exception.
    bool isProgramExecuting() const;

    // The watchdogs, one-shot on the main queue. The critical one runs while validating: when it
    // expires, discovery gives up on the robot and reports the failed connection, which the retry
    // rule answers. The optional one runs while querying: when it expires, the robot becomes
    // ready with whatever answers have come. Starting a running watchdog starts it afresh.
    void startCriticalFeedbackTimer();
    void stopCriticalFeedbackTimer();
    bool isCriticalFeedbackTimerRunning() const { return criticalFeedbackTimer_.isWaiting(); }
    void startOptionalFeedbackTimer();
    void stopOptionalFeedbackTimer();
    bool isOptionalFeedbackTimerRunning() const { return optionalFeedbackTimer_.isWaiting(); }

    // Connecting, for the choose-robot screens and the robot options. Looking for robots of a
    // model stores it in the user's settings, also when no event can fire; the classic ball
    // robot (1) skips scanning and is connected as soon as it is found. With a robot's name,
    // only that robot is taken (case ignored), also on its return from an update, until the
    // next scan: a robot of another name that becomes ready is let go of, and the chosen one is
    // waited for.
    void scanForRobotsOfType(int robotType, const QString& robotName = {});
    void stopScanningForRobots();
    // Only while onToySelected can fire. A retry carries the error "connection_retry" (code -1),
    // so that leaving validating keeps counting the attempts.
    void connectToRobot(const QString& name, bool isRetry = false);
    // Ends the connection to the robot: the classic ball robot at once, any other after it has
    // gone to sleep.
    void disconnectFromRobot();
    void deepSleepRobot();
    // Hands the robot to the firmware update, where onForceFirmwareUpdate can fire; else the
    // error RobotAlreadyUpdating while connected, RobotNotConnected otherwise.
    std::optional<Error> forceFirmwareUpdate(bool showConnectingPopup);
    // Where the main screen hears an update's progress (0 to 1) and its end (an error, none on
    // success); both stay set after the update.
    using FirmwareUpdateProgressBlock = std::function<void(double)>;
    using FirmwareUpdateCompletionBlock = std::function<void(const std::optional<Error>&)>;
    void setFirmwareUpdateProgressCallback(FirmwareUpdateProgressBlock progress, FirmwareUpdateCompletionBlock completion);
    // The update job's reports (see RobotFirmwareListener), each on a turn of its own. Only the
    // job of the update under way is heard.
    void firmwareUpdaterSucceeded();
    void firmwareUpdaterFailed(int reason);
    void firmwareUpdaterCancelled();
    void firmwareUpdaterProgressMade(float progress);
    void firmwareUpdaterBluetoothStateChanged(bool on);

    // The choose-robot screens' warnings, growing out of the sender over the screen. "Go to
    // Settings" has nothing to open on the desktop and only closes the alert.
    void showBluetoothUnsupportedWarning(const QString& displayName, ViewController* screen, QObject* sender);
    void showBluetoothDisabledWarningFrom(ViewController* screen, QObject* sender);
    void showBluetoothUnauthorizedWarningFrom(ViewController* screen, QObject* sender);
    // The user changed: their settings, and the robot model they chose, become current.
    void loginChanged();
    // The application is about to end.
    void appWillTerminate();

    // Robot discovery's reports (RobotDiscoveryManagerDelegate).
    bool shouldConnectToRobotWithName(const QString& name, int type) override;
    void willConnectToRobotWithName(const QString& name, int type) override;
    void didConnectToRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) override;
    void willDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) override;
    void didDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) override;
    void didFailToConnectToRobotWithName(const QString& name, int type) override;
    void foundCorruptRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) override;

    // The robot's answers and notices, as the response listener passes them on: the payload's
    // fields, none when the payload did not arrive; the error is the robot's failure report.
    // Validation acts only while validating, the query chain only while querying.
    using RobotError = std::optional<KDRError>;
    struct FirstGenerationVersions {
        std::int64_t modelNumber = 0;
        std::uint32_t mainAppVersionMajor = 0;
        std::uint32_t mainAppVersionMinor = 0;
    };
    struct PowerState {
        std::uint64_t state = 0;
        double voltage = 0;
    };
    struct ManufacturingDate {
        std::int64_t year = 0;
        std::int64_t month = 0;
        std::int64_t day = 0;
    };
    void pendingUpdateFlagsReceived(std::optional<std::uint64_t> updateFlags, const RobotError& error);
    void versionsReceived(std::optional<FirstGenerationVersions> versions, const RobotError& error);
    void mainAppVersionReceived(std::optional<FirmwareManager::Version> version, const RobotError& error, std::uint8_t source);
    void secondaryMainAppVersionNoticed(std::optional<FirmwareManager::Version> version, const RobotError& error);
    void secondaryMainAppVersionAnswered(const RobotError& error);
    void powerNotificationsEnabled();
    void powerStateReceived(std::optional<PowerState> powerState, const RobotError& error);
    void batteryVoltageReceived(std::optional<double> voltage, const RobotError& error);
    void batteryPercentageReceived(std::optional<std::uint64_t> percentage, const RobotError& error);
    void batteryStateReceived(std::optional<std::uint64_t> state, const RobotError& error);
    // The charger's state, answered or noticed.
    void chargerStateReceived(std::optional<std::uint64_t> chargerState, const RobotError& error);
    void firstGenerationBatteryNoticed(std::optional<std::uint64_t> powerState);
    void secondGenerationBatteryNoticed(std::optional<std::uint64_t> powerState);
    // The persistent options, or the gyro-maximum notice set up in their place.
    void persistentOptionsAnswered(const RobotError& error);
    void statsIdReceived(std::optional<std::int64_t> statsId, const RobotError& error);
    void boardRevisionReceived(std::optional<std::int64_t> revision, const RobotError& error);
    void manufacturingDateReceived(std::optional<ManufacturingDate> date, const RobotError& error);
    void macAddressReceived(std::optional<QString> macAddress, const RobotError& error);
    void willSleepNoticed();
    void didSleepNoticed();
    void sleepAnswered();
    void audioVolumeAnswered();
    void audioFilePlayed(std::optional<std::uint64_t> startingSector);
    void magnetometerNorthYawNoticed(std::optional<std::int64_t> yawDirection);
    void headingReset();
    // The answer to a heading set or a drive with a heading.
    void headingAnswered(const RobotError& error);
    // The rover's protections, answered or noticed: each raises its warning.
    void efuseFaultNoticed();
    void efuseStatusReceived(std::optional<bool> isFaultPresent);
    void motorThermalStateReceived(std::uint64_t leftMotorStatus, std::uint64_t rightMotorStatus,
                                   float leftMotorTemperature, float rightMotorTemperature);
    void motorFaultNoticed(std::optional<bool> isFault);
    void motorFaultStateReceived(std::optional<bool> isFault);
    void motorStallNoticed(std::optional<bool> isTriggered);
    // The thermal state of the two motors: 2 critical when either is 2, else 1 warning when
    // either is 1, else 0; the analytics event of a warning or critical state is sent.
    int motorThermalStateForLeftMotorStatus(std::uint64_t leftMotorStatus, std::uint64_t rightMotorStatus,
                                            float leftMotorTemperature, float rightMotorTemperature);
    // The rover warnings' messages: the first text, "How Do I Fix This?", the second text.
    static QString eFuseWarningMessage();
    static QString motorThermalProtectionWarningMessage();
    static QString motorThermalProtectionCriticalMessage();
    static QString motorFaultWarningMessage();
    static QString motorStallWarningMessage();
    static QString firmwareTooLowMessage();

    // The connection popup while one is up (connecting, then connected or failed), and the
    // find-my-robot popup while shown.
    PopupViewControllerAnimation* connectionPopup() const;
    ViewController* popupFindMyRobot() const;

    // Battery. The state given may be RobotBatteryStateKeep; a voltage above 0 refines it by the
    // model's voltage levels unless the robot charges. The change into critical tells the user
    // and disconnects; every update is posted while connected.
    void updateBatteryWithState(int state, double voltage);
    // Asks the battery, only in ready.
    void updateRobotBattery();
    // On: asks at once, then every 10 s. Off: stops asking.
    void enableRobotBatteryPolling(bool enable);
    bool isRobotBatteryPolling() const { return robotBatteryPing_.isWaiting(); }
    // The firmware versions validation found, "major.minor.revision"; empty when unknown.
    QString robotMainAppVersion() const;
    QString robotSecondaryAppVersion() const;

    // Commands of screens: only in ready, each without an unsupported callback. Colours are read
    // as their components times 255, cut toward zero.
    void turnOnRobotLights();
    void turnOffRobotLights();
    void setRobotMainLED(const QColor& color, bool isUserColor) override;
    void setRobotFrontLED(const QColor& color);
    void setRobotBackLED(const QColor& color);
    void setRobotBackLEDBrightness(std::int64_t brightness);
    // Level 0 to 15, sent as level x 255 / 15.
    void setRobotHeadLED(std::int64_t level);
    void setRobotLogicDisplayLEDs(std::int64_t brightness);
    void setRobotHoloProjectorLED(std::int64_t brightness);
    // The editor page's light names.
    void setRobotLED(const QString& name, const QColor& color);
    void playAnimationWithAsset(std::int64_t animationId);
    void stopAnimation();
    void playSoundWithAsset(const QString& sound, bool interrupt);
    void stopSound();

    // Driving from the joystick and the keys: only in ready while joystickEnabled. A magnitude
    // below 1 stops at the last heading (turned round when reversing) and keeps it; any other
    // rolls at the heading brought into 0 to 359.
    void setRobotHeading(std::int64_t heading, std::int64_t magnitude, bool reverse = false);
    void setRobotRcDriveSpeedAndRotation(std::int64_t speed, std::int64_t rotationRate);
    void setJoystickEnabled(bool enabled) { joystickEnabled_ = enabled; }
    // The rover's tuning, in any state.
    void stopWithCustomDeceleration(double rate);
    void initializeRobotHeadingForProgram();

    // Volume, in any state; the robot's confirmation stores it in the user's settings.
    void setRobotAudioVolumeSettings(unsigned volume);

    // Aiming. Asked for while the robot is not ready, the start or end waits for ready, the later
    // request replacing the earlier.
    void startRobotCalibration();
    void endRobotCalibration();
    void updateRobotCalibrationHeading(std::int64_t heading);
    void calibrateRobotWithHeading(std::int64_t heading);
    // Turns the robot to the computer's north, then makes that its heading 0; the delegate hears
    // the outcome.
    void autoAimRobot();
    void setAutoAimDelegate(RobotAutoAimDelegate* delegate) { autoAimDelegate_ = delegate; }

    // Colour detection, in any state. Switched off, the robot's lights come back a turn later.
    void enableColorDetection(bool enabled);
    void sendColorData(const RobotColorData& color) override;
    void setSensorDelegate(RobotSensorDelegate* delegate) { sensorDelegate_ = delegate; }
    bool colorDetectionEnabled() const override { return colorDetectionEnabled_; }

    // Queries of screens.
    bool isConnectedRobotQvx() const;
    static bool isNebrithRobot(int robotType);
    bool isBluetoothEnabled() const;
    bool isBluetoothAuthorized() const;
    bool supportsBLE() const;

    StateMachine& robotStateMachine() { return robotStateMachine_; }
    const StateMachine& robotStateMachine() const { return robotStateMachine_; }
    // The connected robot's wrapper; none when there is no robot.
    const std::shared_ptr<KuldarQuevToy>& robot() const { return robot_; }
    // The connected robot's model (RobotType), 0 when none.
    int robotType() const override { return robotType_; }
    // The model the user chose to look for; 1 is the classic ball robot.
    int robotConnectionType() const { return robotConnectionType_; }
    qint64 robotStatsId() const override { return robotStatsId_; }
    int robotBattery() const { return robotBattery_; }
    double robotHeading() const { return robotHeading_; }
    bool joystickEnabled() const { return joystickEnabled_; }
    bool robotCalibrating() const { return robotCalibrating_; }
    bool isAutoAiming() const { return isAutoAiming_; }
    // An aim start (true) or end (false) waiting for ready.
    std::optional<bool> pendingCalibration() const { return pendingCalibration_; }
    // The volume sent to the robot and not yet confirmed; -1 none.
    std::int64_t pendingRobotVolume() const { return pendingRobotVolume_; }
    // What the robot told of itself; none, -1 or 255 after a disconnect.
    std::optional<QString> robotMacAddress() const { return robotMacAddress_; }
    std::int64_t robotBoardRevision() const { return robotBoardRevision_; }
    std::optional<QString> robotManufacturingDate() const { return robotManufacturingDate_; }
    std::int64_t robotModelNumber() const { return robotModelNumber_; }
    // Connection attempts for the current robot; three end in a failure.
    std::int32_t connectionAttemptCount() const { return connectionAttemptCount_; }
    // Set by the firmware manager while it checks; read by the robot options.
    bool hasOptionalFirmwareUpdate() const { return hasOptionalFirmwareUpdate_; }
    void setHasOptionalFirmwareUpdate(bool hasUpdate) { hasOptionalFirmwareUpdate_ = hasUpdate; }
    FirmwareManager& firmwareManager() const { return *firmwareManager_; }
    // The current user's settings; none while nobody (not even a guest) has any.
    std::shared_ptr<SettingsModel> accountSettings() const { return accountSettings_; }
    // The advertised name of the connected robot; empty when there is none.
    QString robotName() const;
    // The connected robot's main light as last set (see KuldarQuevToy::mainLight); none unknown.
    std::optional<QColor> robotMainLight() const;
    // The runtime of the program run, or the idle one; none before the first.
    ProgramController* jsController() const { return jsController_.get(); }

    // Program runs, for the program and editor screens. Runs the code when a robot is ready;
    // otherwise the delegate hears RobotNotConnected and nothing changes.
    void runProgram(const QString& code);
    // Stops the run that is starting or executing; otherwise does nothing.
    void stopProgram();
    // The screen that runs programs hears every step of a run; held weakly: clear it before the
    // screen goes.
    void setProgramDelegate(RobotProgramDelegate* delegate) { programDelegate_ = delegate; }
    RobotProgramDelegate* programDelegate() const { return programDelegate_; }
    // Only in ready: saves the one animation to the robot and plays it in a loop once saved; over
    // the robot's limits the delegate hears AnimationsOverLimits and nothing is sent.
    void playLedMatrixAnimation(const QJsonObject& animation);

    // LED-matrix animation records ("frames", "palette", "fps", "transition"): the number of
    // frames of all, and the text telling the user which of the robot's limits (the
    // configuration's frames per animation and in all) they exceed, none within them. Any thread
    // for the forms with limits; the others read the shared configuration (main thread).
    static std::uint64_t totalFramesCountForAnimations(const QJsonArray& animations);
    static std::optional<QString> errorMessageForAnimations(const QJsonArray& animations);
    static std::optional<QString> errorMessageForAnimations(const QJsonArray& animations, std::uint64_t maxPerAnimation,
                                                            std::uint64_t maxTotal);

    // The runtime's reports (JavaScriptControllerDelegate).
    void jsControllerDidStartProgram(ProgramController* controller) override;
    void jsControllerDoStopProgram(ProgramController* controller) override;
    void jsControllerDidStopProgram(ProgramController* controller) override;
    void jsControllerDidReceiveProgramError(ProgramController* controller, const QString& message,
                                            std::int64_t errorCode, std::int64_t lineNumber,
                                            std::int64_t columnNumber) override;
    void jsControllerDidStartLoadingMatrixAnimations(ProgramController* controller,
                                                     std::uint64_t framesCount) override;
    void jsControllerDidWriteToConsole(ProgramController* controller, const ProgramConsoleLines& lines) override;

    // The robot's notices for the running program, as the response listener passes them on; each
    // reaches it only while it executes.
    void collisionNoticed();
    void gyroMaxNoticed();
    void playAnimationCompleteNoticed();
    void infraredMessageNoticed(std::optional<std::int64_t> infraredCode);
    void matrixTextScrollingNoticed();
    // A sensor packet, in every state: to the runtime, an idle one made first when there is none.
    void sensorDataReceived(const KDRSensorReadings& packet);
    // The rover reached the end of a timed or distance drive.
    void driveEndReached();
    void activeControlSystemReceived(std::optional<std::uint64_t> controllerId);
    void sensitivityBasedCollisionDetectionConfigured(const RobotError& error);
    // The animation control's reports of a save: the whole set, then each frame.
    void animationSetSaved(const RobotError& error);
    void animationFrameSaved(std::uint64_t frameIndex, const RobotError& error);
    // The charger's notice, which the program hears besides the battery's update.
    void chargerStateNoticed(std::optional<std::uint64_t> chargerState, const RobotError& error);

    // The display name of the model's row, for analytics.
    std::optional<QString> robotTypeName(int robotType) const override;

    // The robot wrapper's timed or distance drive has ended; both come whichever drive ran.
    void driveToDistanceComplete() override;
    void rollForTimeComplete() override;
    // The connected robot is a Kest (RobotType 9).
    bool isConnectedRobotKest() const override;
    // The Kest's aim animation, loaded when a Kest connects; empty until then.
    QJsonArray kestAimAnimation() const override { return kestAimAnimation_; }

protected:
    bool hasRobot() const { return robot_ != nullptr; }
    void setRobot(std::shared_ptr<KuldarQuevToy> robot) { robot_ = std::move(robot); }
    void setRobotType(int robotType) { robotType_ = robotType; }
    void setJsController(std::shared_ptr<ProgramController> controller) { jsController_ = std::move(controller); }
    void setKestAimAnimation(QJsonArray animation) { kestAimAnimation_ = std::move(animation); }

    // Reads the Kest's aim animation from the resource bundle and has the robot store it.
    void loadKestAimAnimation();
    // The readiness steps' end of a connection: the model is remembered, the user told.
    void didFinishConnecting();

    // The popups, alerts and toasts of robot management (RobotManagerAlerts.cpp), over the key
    // window. Virtual, so that tests can record them instead.
    virtual void showConnectingPopup(const QString& displayName);
    // The completion runs when the success animation has played.
    virtual void showConnectionSuccessPopup(const QString& displayName, std::function<void()> completion);
    // Only over a popup still showing that it connects; its Retry connects the robot again.
    virtual void showConnectionFailurePopup(const QString& robotName, const QString& displayName);
    virtual void dismissConnectionPopup(std::function<void()> completion);
    virtual void showToast(const QString& format, int robotType, double seconds);
    virtual void showBatteryCriticalPopup();
    virtual void showErrorWithTitle(const QString& title, const QString& message);
    // The rich alert: the sub-heading bold in the message, a picture, a link and one button; the
    // button and the alert's own dismissal both run the handler, then close the alert.
    virtual void showErrorWithTitle(const QString& title, const QString& message, const QString& subtitle,
                                    const Image& image, const QString& urlTitle, const QString& urlString,
                                    const QString& buttonTitle, std::function<void()> handler);
    // Over the connection popup, when there is one.
    virtual void showFirmwareUpdateFailurePopup();
    void removeConnectionPopup();
    // The rover warnings: each but the last stops the program and blocks driving until the
    // alert goes.
    virtual void showEfuseError();
    virtual void showMotorThermalProtectionWarningError();
    virtual void showMotorThermalProtectionCriticalError();
    virtual void showMotorFaultError();
    virtual void showMotorStallError();
    virtual void showPopupFindMyRobot();
    virtual void hidePopupFindMyRobot();

    // Entering querying because the firmware is too old, before the machine moves on to
    // disconnected. It neither stops a program nor blocks driving.
    virtual void showFirmwareTooLowError();
    // The hooks of the state actions, each filled in its part of the manager.
    // Firmware hand-over (RobotManagerFirmware.cpp): entering updatingFirmware, and leaving it by
    // any event.
    virtual void startFirmwareUpdate(const StateTransition& transition);
    virtual void finishFirmwareUpdate(const StateTransition& transition);
    // Program runs: the program states' enter and will-exit actions.
    virtual void programStartingEntered(const StateTransition& transition);
    virtual void programStartingWillExit(const StateTransition& transition);
    virtual void programExecutingEntered(const StateTransition& transition);
    virtual void programExecutingWillExit(const StateTransition& transition);
    virtual void programStoppingEntered(const StateTransition& transition);
    virtual void programStoppingWillExit(const StateTransition& transition);

    // The parts of the state actions built here. Virtual so that lifecycle tests can watch them.
    // Entering disconnected with a robot: the lost robot's clean-up.
    virtual void onRobotDisconnected();
    // Entering validating, after the critical watchdog has started.
    virtual void startValidationSequence();
    // Entering notSupported: the report and the alert.
    virtual void reportNotSupportedRobot();
    // Entering querying, after the optional watchdog has started: the first step of the chain.
    virtual void setPowerNotifications();
    // Entering ready by onQueried.
    virtual void runReadinessSteps();
    // Every entry into ready: the aim asked for while the robot was not ready.
    virtual void applyPendingCalibration();

private:
    using Action = void (RobotManager::*)(const StateTransition&);

    void initStateMachine();
    void addState(const QString& name, Action enter, Action willExit, Action didExit);

    // The actions of the states.
    void enterDisconnected(const StateTransition& transition);
    void enterScanning(const StateTransition& transition);
    void enterConnecting(const StateTransition& transition);
    void enterValidating(const StateTransition& transition);
    void didExitValidating(const StateTransition& transition);
    void enterNotSupported(const StateTransition& transition);
    void enterQuerying(const StateTransition& transition);
    void didExitQuerying(const StateTransition& transition);
    void enterFirmwareUpdateCheck(const StateTransition& transition);
    void didExitFirmwareUpdateCheck(const StateTransition& transition);
    void enterUpdatingFirmware(const StateTransition& transition);
    void willExitUpdatingFirmware(const StateTransition& transition);
    void enterReady(const StateTransition& transition);
    void stopDiscovery(const StateTransition& transition);

    // The firmware check of firmwareUpdateCheck, and its answer.
    void checkFirmware();
    void firmwareChecked(std::uint64_t check, int answer);
    // A check that failed or did not answer in time: the robot is let go of as a failed connection.
    void firmwareCheckFailed(std::uint64_t check, const QString& why);

    void criticalFeedbackTimerExpired();
    void optionalFeedbackTimerExpired();

    // Connecting: what a failed attempt leads to, and the robot's fields when it is gone.
    void retryOrGiveUp(const QString& name);
    void resetRobotFields();
    // After a sleep, the robot is put away on the next turn of the main queue.
    void disconnectAfterSleep();

    // Whether validation acts on an answer: only while validating, and an error answer ends the
    // connection instead.
    bool takesValidationAnswer(const RobotError& error);
    // The query chain's steps after the first; each goes on to the next when the robot has no
    // such command, and the last ends the chain.
    void getBatteryInfo();
    void setPersistentOptions();
    void getStatsId();
    // The auto aim's half of the magnetometer's notice, in any state.
    void autoAimTowardsNorth(std::optional<std::int64_t> yawDirection);
    // Ends the chain (no error) or the connection (an error), while the chain can still end.
    void sendEventQueriedWithError(const RobotError& error);
    // Asks the battery and comes back in 10 s.
    void batteryPingFired();
    void setMainFirmwareVersion(const FirmwareManager::Version& version);
    void setSecondaryFirmwareVersion(const FirmwareManager::Version& version);

    // Program runs: a runtime for the robot (an idle one between runs), none without a factory;
    // the log lines and the sensors' end around leaving a run; the charging state the running
    // program hears when a battery notice maps to one.
    std::shared_ptr<ProgramController> makeController();
    // The runtime while its program executes (and has raised no exception), else none.
    ProgramController* executingProgram() const;
    void stopRobotWithState(const QString& state, const StateTransition& transition);
    void batteryNoticedForProgram(int mappedState);

    // The display name of the model's row; empty for a model without one.
    static QString displayNameForType(int robotType);
    static void log(const QString& line);

    RobotDiscovery& discovery_;
    AccountManager& accounts_;
    AnalyticsManager& analytics_;
    std::unique_ptr<FirmwareManager> firmwareManager_;
    std::shared_ptr<SettingsModel> accountSettings_;
    StateMachine robotStateMachine_;
    std::shared_ptr<ProgramController> jsController_;
    std::shared_ptr<KuldarQuevToy> robot_;
    // Hears the connected robot for the manager; the toy layer holds it weakly.
    std::shared_ptr<KuldarQuevToyListener> responses_;
    QJsonArray kestAimAnimation_;
    RobotAutoAimDelegate* autoAimDelegate_ = nullptr;
    RobotSensorDelegate* sensorDelegate_ = nullptr;
    RobotProgramDelegate* programDelegate_ = nullptr;

    int robotType_ = 0;
    int robotConnectionType_ = 0;
    // The robot chosen by name in the last scan; empty when any robot of the model will do.
    QString chosenRobotName_;
    qint64 robotStatsId_ = 0;
    int robotBattery_ = 0;
    double robotHeading_ = 0;
    bool joystickEnabled_ = false;
    std::int32_t connectionAttemptCount_ = 0;
    bool hasOptionalFirmwareUpdate_ = false;
    std::optional<QString> robotMacAddress_;
    std::int64_t robotBoardRevision_ = 0;
    std::optional<QString> robotManufacturingDate_;
    std::int64_t robotModelNumber_ = 0;
    bool robotCalibrating_ = false;
    bool isAutoAiming_ = false;
    std::optional<bool> pendingCalibration_;
    std::int64_t pendingRobotVolume_ = 0;
    bool colorDetectionEnabled_ = false;

    MainQueueTimer criticalFeedbackTimer_;
    MainQueueTimer optionalFeedbackTimer_;
    MainQueueTimer robotBatteryPing_;
    // Steps that run a little later on the main queue; none runs once the manager is gone.
    MainQueueTimer disconnectAfterSleep_;
    MainQueueTimer autoAimSettling_;
    MainQueueTimer lightsAfterColorDetection_;
    MainQueueTimer connectionPopupLinger_;
    // The robot's stop a turn after programExecuting was left for anything but programStopping
    // (which stops it itself); and the runtime a stop let go of, which goes a turn after its own
    // report.
    MainQueueTimer stopRobotAfterExecuting_;
    MainQueueTimer releaseStoppedController_;
    std::shared_ptr<ProgramController> stoppedController_;
    // Counts the firmware checks and the exits from firmwareUpdateCheck: an answer acts only on
    // the check under way.
    std::uint64_t firmwareCheck_ = 0;
    MainQueueTimer firmwareCheckTimer_;

    // Alerts.
    void showRoverWarning(const QString& title, const QString& message, const QString& imageName,
                          const QString& buttonTitle, std::function<void()> afterwards);
    QPointer<PopupViewControllerAnimation> connectionPopup_;
    QPointer<ViewController> popupFindMyRobot_;

    // The firmware hand-over: prepare, check, then hand the robot to its update job.
    void checkBeforeUpdating(std::uint64_t update);
    void startUpdateJob(std::uint64_t update);
    void failFirmwareUpdateLater(std::uint64_t update);
    FirmwareUpdateProgressBlock firmwareUpdateProgressBlock_;
    FirmwareUpdateCompletionBlock firmwareUpdateCompletionBlock_;
    // The job under way and the listener it reports to, one per update; counts the updates, so
    // that answers and reports of an earlier one are let go.
    std::weak_ptr<KDRFirmwareUpdater> firmwareUpdater_;
    std::shared_ptr<KDRFirmwareMessageReceived> firmwareListener_;
    std::uint64_t firmwareUpdate_ = 0;
};

}  // namespace kuldar
