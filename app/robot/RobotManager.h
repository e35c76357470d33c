#pragma once

#include "app/analytics/AnalyticsRobotState.h"
#include "app/platform/Error.h"
#include "app/platform/StateMachine.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "link/platform/MainQueueTimer.h"

#include <QObject>
#include <QString>
#include <QVariantMap>

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>

namespace kuldar {

class AccountManager;
class AnalyticsManager;
class FirmwareManager;
class ProgramController;
class RobotDiscovery;
class SettingsModel;

// The application's single owner of the connected robot. All of robot management hangs off its
// lifecycle state machine (RobotLifecycle): looking for robots, connecting one, validating it,
// checking its firmware, asking for its battery and options, and running programs on it. Screens
// and other subsystems fire its events and ask its state through the queries below.
//
// The actions of the states that belong to connecting, validation and queries, the firmware
// hand-over, program runs, screen commands and alerts are the protected hooks at the end; each
// runs inside a firing and may fire further events, which run at once, from the state current at
// that moment.
//
// Main thread only: its state, actions and watchdogs live there; it takes no locks.
class RobotManager : public QObject, public AnalyticsRobotState, public KuldarQuevToyOwner {
public:
    static inline const QString errorDomain = QStringLiteral("RobotManager");
    enum ErrorCode : int {
        RobotNotConnected = 30001,
        RobotAlreadyUpdating = 30002,
        FirmwareUpdateUnknownError = 30003,
    };
    // User-info keys of firings: the error that travels with a transition, and the advertised
    // name of the robot to connect.
    static inline const QString errorKey = QStringLiteral("error");
    static inline const QString nameKey = QStringLiteral("name");
    // How long a connection may take from validating, and the robot's answers in querying.
    static constexpr std::chrono::seconds feedbackTimeout{10};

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

    // Ends the connection to the robot, which is sent to sleep first.
    void disconnectFromRobot();
    // The user changed: their settings, and the robot model they chose, become current.
    void loginChanged();
    // The application is about to end.
    void appWillTerminate();

    StateMachine& robotStateMachine() { return robotStateMachine_; }
    const StateMachine& robotStateMachine() const { return robotStateMachine_; }
    // The connected robot's model (RobotType), 0 when none.
    int robotType() const override { return robotType_; }
    // The model the user chose to look for; 1 is the classic ball robot.
    int robotConnectionType() const { return robotConnectionType_; }
    qint64 robotStatsId() const override { return robotStatsId_; }
    int robotBattery() const { return robotBattery_; }
    double robotHeading() const { return robotHeading_; }
    bool joystickEnabled() const { return joystickEnabled_; }
    // Connection attempts for the current robot; three end in a failure.
    std::int32_t connectionAttemptCount() const { return connectionAttemptCount_; }
    // Set by the firmware manager while it checks; read by the robot options.
    bool hasOptionalFirmwareUpdate() const { return hasOptionalFirmwareUpdate_; }
    void setHasOptionalFirmwareUpdate(bool hasUpdate) { hasOptionalFirmwareUpdate_ = hasUpdate; }
    FirmwareManager& firmwareManager() const { return *firmwareManager_; }
    // The current user's settings; none while nobody (not even a guest) has any.
    std::shared_ptr<SettingsModel> accountSettings() const { return accountSettings_; }
    // The advertised name of the connected robot; empty when there is none.
    QString robotName() const { return robotName_.value_or(QString()); }
    // The runtime of the program run, or the idle one; none before the first.
    ProgramController* jsController() const { return jsController_.get(); }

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
    bool hasRobot() const { return robotName_.has_value(); }
    // The connect steps record the robot here; none when it is gone.
    void setRobotName(std::optional<QString> name) { robotName_ = std::move(name); }
    void setJsController(std::shared_ptr<ProgramController> controller) { jsController_ = std::move(controller); }
    void setKestAimAnimation(QJsonArray animation) { kestAimAnimation_ = std::move(animation); }

    // The hooks the rest of robot management fills (see RobotManagerHooks.cpp). Each does
    // nothing here.
    // Connecting: entering disconnected with a robot, the clean-up of the lost robot.
    virtual void onRobotDisconnected();
    // Validation and queries: entering validating, after the critical watchdog has started.
    virtual void startValidationSequence();
    // Validation: entering notSupported, the report and the alert.
    virtual void reportNotSupportedRobot();
    // Queries: entering querying, after the optional watchdog has started: the first step of the
    // query chain.
    virtual void setPowerNotifications();
    // Alerts: entering querying because the firmware is too old, before the machine moves on to
    // disconnected.
    virtual void showFirmwareTooLowError();
    // Firmware hand-over: entering updatingFirmware, and leaving it by any event.
    virtual void startFirmwareUpdate(const StateTransition& transition);
    virtual void finishFirmwareUpdate(const StateTransition& transition);
    // Queries: entering ready by onQueried, the readiness steps.
    virtual void runReadinessSteps();
    // Screen commands: every entry into ready, the aim asked for while the robot was not ready.
    virtual void applyPendingCalibration();
    // Program runs: the program states' enter and will-exit actions.
    virtual void programStartingEntered(const StateTransition& transition);
    virtual void programStartingWillExit(const StateTransition& transition);
    virtual void programExecutingEntered(const StateTransition& transition);
    virtual void programExecutingWillExit(const StateTransition& transition);
    virtual void programStoppingEntered(const StateTransition& transition);
    virtual void programStoppingWillExit(const StateTransition& transition);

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

    void criticalFeedbackTimerExpired();
    void optionalFeedbackTimerExpired();

    static void log(const QString& line);

    RobotDiscovery& discovery_;
    AccountManager& accounts_;
    AnalyticsManager& analytics_;
    std::unique_ptr<FirmwareManager> firmwareManager_;
    std::shared_ptr<SettingsModel> accountSettings_;
    StateMachine robotStateMachine_;
    std::shared_ptr<ProgramController> jsController_;
    std::optional<QString> robotName_;
    QJsonArray kestAimAnimation_;

    int robotType_ = 0;
    int robotConnectionType_ = 0;
    qint64 robotStatsId_ = 0;
    int robotBattery_ = 0;
    double robotHeading_ = 0;
    bool joystickEnabled_ = false;
    std::int32_t connectionAttemptCount_ = 0;
    bool hasOptionalFirmwareUpdate_ = false;

    MainQueueTimer criticalFeedbackTimer_;
    MainQueueTimer optionalFeedbackTimer_;
    // Counts the firmware checks and the exits from firmwareUpdateCheck: an answer acts only on
    // the check under way.
    std::uint64_t firmwareCheck_ = 0;
};

}  // namespace kuldar
