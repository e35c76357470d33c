// Connecting and disconnecting a robot: the operations of the choose-robot screens, the retry
// rule, robot discovery's reports, sleep, and the clean-up of a lost robot.
#include "app/robot/RobotManager.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/robot/ProgramController.h"
#include "app/robot/RobotProgramDelegate.h"
#include "app/robot/RobotDiscovery.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotNotifications.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/wrapper/KuldarQuevModel.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "sdk/commands/power/KDRPowerCommands.h"

#include <QPointer>

namespace kuldar {

namespace {

// The description fields of a robot that is gone.
constexpr std::int64_t kNoModelNumber = 255;
constexpr std::int64_t kNoBoardRevision = -1;
constexpr qint64 kNoStatsId = -1;
constexpr std::int64_t kNoPendingVolume = -1;
constexpr double kDisconnectToastSeconds = 3;

}  // namespace

void RobotManager::scanForRobotsOfType(int robotType, const QString& robotName) {
    robotConnectionType_ = robotType;
    chosenRobotName_ = robotName;
    // The classic ball robot is connected as soon as it is found, without a list to choose from.
    if (robotType == RobotTypeKuldar && robotStateMachine_.canFire(RobotEvent::onToySelected)) {
        fireStateMachineEvent(RobotEvent::onToySelected);
    } else if (robotStateMachine_.canFire(RobotEvent::onStartScanning)) {
        fireStateMachineEvent(RobotEvent::onStartScanning);
    }
    if (accountSettings_) {
        accountSettings_->setRobotType(robotType);
        accounts_.saveSettings(accountSettings_);
    }
}

void RobotManager::stopScanningForRobots() {
    if (robotConnectionType_ == RobotTypeKuldar && robotStateMachine_.canFire(RobotEvent::onReadyFailed)) {
        fireStateMachineEvent(RobotEvent::onReadyFailed);
    } else if (robotStateMachine_.canFire(RobotEvent::onStopScanning)) {
        fireStateMachineEvent(RobotEvent::onStopScanning);
    }
}

void RobotManager::connectToRobot(const QString& name, bool isRetry) {
    if (!robotStateMachine_.canFire(RobotEvent::onToySelected)) return;
    QVariantMap userInfo{{nameKey, name}};
    if (isRetry)
        userInfo.insert(errorKey, QVariant::fromValue(Error(errorDomain, connectionRetryCode, connectionRetryMessage)));
    fireStateMachineEvent(RobotEvent::onToySelected, userInfo);
}

void RobotManager::disconnectFromRobot() { discovery_.disconnect(false); }

void RobotManager::deepSleepRobot() {
    if (robot_) robot_->deepSleep();
}

std::optional<Error> RobotManager::forceFirmwareUpdate(bool showConnectingPopup) {
    if (!robotStateMachine_.canFire(RobotEvent::onForceFirmwareUpdate))
        return errorWithCode(isRobotConnected() ? RobotAlreadyUpdating : RobotNotConnected);
    fireStateMachineEvent(RobotEvent::onForceFirmwareUpdate);
    if (showConnectingPopup) this->showConnectingPopup(displayNameForType(robotType_));
    return std::nullopt;
}

void RobotManager::loginChanged() {
    accountSettings_ = accounts_.settings();
    if (accountSettings_) robotConnectionType_ = accountSettings_->robotType();
}

// A desktop application is never sent to the background: its end is the only time the robot is
// let go of without the user asking.
void RobotManager::appWillTerminate() { disconnectFromRobot(); }

bool RobotManager::shouldConnectToRobotWithName(const QString& name, int) {
    // The toy box connects every classic ball robot it finds at once, also when the chosen one
    // comes back from its update, so the first to become ready would otherwise be taken.
    if (!chosenRobotName_.isEmpty() && name.compare(chosenRobotName_, Qt::CaseInsensitive) != 0) return false;
    return robotStateMachine_.canFire(RobotEvent::onToyReady) || robotStateMachine_.canFire(RobotEvent::onUpdateComplete);
}

void RobotManager::willConnectToRobotWithName(const QString&, int type) { showConnectingPopup(displayNameForType(type)); }

void RobotManager::didConnectToRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) {
    robot_ = robot;
    robotType_ = type;
    firmwareManager_->setRobotType(type);
    if (robot_) robot_->addResponseListener(responses_);
    if (isConnectedRobotKest()) loadKestAimAnimation();
    // The rover may have dozed off while it was connected.
    if (robot_ && modelOfToy(robot_->toy().get()) == KuldarQuevModel::qvx)
        gate::send<KDRPowerWake>(robot_->toy(), [](const auto& command, std::uint8_t target) { command.wakeWithTarget(target); });
    if (robotStateMachine_.canFire(RobotEvent::onUpdateComplete)) {
        fireStateMachineEvent(RobotEvent::onUpdateComplete);
    } else if (robotStateMachine_.canFire(RobotEvent::onToyReady)) {
        fireStateMachineEvent(RobotEvent::onToyReady);
    }
}

void RobotManager::foundCorruptRobot(const std::shared_ptr<KuldarQuevToy>& robot, int type) {
    robot_ = robot;
    robotType_ = type;
    firmwareManager_->setRobotType(type);
    forceFirmwareUpdate(false);
}

void RobotManager::willDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>& robot) {
    if (!robot) return;
    robot->setPowerNotifications(false);
    robot->removeResponseListener(responses_);
    robot->stopTemporospatialDrive();
}

void RobotManager::didDisconnectFromRobot(const std::shared_ptr<KuldarQuevToy>&) {
    if (robotStateMachine_.canFire(RobotEvent::onDisconnected)) fireStateMachineEvent(RobotEvent::onDisconnected);
}

void RobotManager::didFailToConnectToRobotWithName(const QString& name, int type) {
    // A robot given up while it validated is gone (discovery has let go of it), but the report
    // that it went comes only later, if at all: it is forgotten now, so that neither that report
    // nor the end of the attempts treats it as a connected robot that was lost.
    if (robot_ && robot_->name() == name) {
        resetRobotFields();
        firmwareManager_->reset();
    }
    // Three attempts in all: the first two failures only retry.
    if (connectionAttemptCount_ < connectionAttempts) {
        connectToRobot(name, true);
        return;
    }
    connectionAttemptCount_ = 0;
    if (robotStateMachine_.canFire(RobotEvent::onReadyFailed)) fireStateMachineEvent(RobotEvent::onReadyFailed);
    if (robotStateMachine_.canFire(RobotEvent::onValidationFailed))
        fireStateMachineEvent(RobotEvent::onValidationFailed);
    const QString displayName = displayNameForType(type);
    QVariantMap properties;
    if (const auto key = Analytics::word(&PropertyKey::robot)) properties.insert(*key, displayName);
    analytics_.trackEvent(Analytics::word(&EventName::connectRobotFailed), properties);
    NotificationCenter::defaultCenter().post(RobotConnectionFailedNotification);
    showConnectionFailurePopup(name, displayName);
}

void RobotManager::didFinishConnecting() {
    if (accountSettings_) {
        accountSettings_->setLatestRobotConnected(robotType_);
        accounts_.saveSettings(accountSettings_);
    }
    const QPointer<RobotManager> self(this);
    showConnectionSuccessPopup(displayNameForType(robotType_), [self] {
        if (!self) return;
        self->connectionPopupLinger_.start(connectionPopupLinger, [self] {
            self->dismissConnectionPopup([self] {
                if (self) self->showPopupFindMyRobot();
            });
        });
    });
}

void RobotManager::willSleepNoticed() {
    // The robot stays awake while the application holds it.
    if (robot_) robot_->ping();
}

void RobotManager::didSleepNoticed() { disconnectAfterSleep(); }

void RobotManager::sleepAnswered() { disconnectAfterSleep(); }

void RobotManager::disconnectAfterSleep() {
    disconnectAfterSleep_.start(MainQueue::Duration::zero(), [this] { discovery_.disconnect(true); });
}

void RobotManager::onRobotDisconnected() {
    showConnectionFailurePopup(robotName(), displayNameForType(robotType_));
    showToast(QStringLiteral("%@ Disconnected"), robotType_, kDisconnectToastSeconds);
    resetRobotFields();
    // The runtime answers its stop at once; the robot being gone, that ends in disconnected again.
    if (jsController_) {
        if (programDelegate_) programDelegate_->programWillStop();
        jsController_->stopProgram();
    }
    pendingCalibration_.reset();
    firmwareManager_->reset();
    hidePopupFindMyRobot();
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
}

void RobotManager::resetRobotFields() {
    robot_.reset();
    robotType_ = RobotTypeNone;
    robotBattery_ = RobotBatteryStateFull;
    robotCalibrating_ = false;
    robotModelNumber_ = kNoModelNumber;
    robotStatsId_ = kNoStatsId;
    pendingRobotVolume_ = kNoPendingVolume;
    robotMacAddress_.reset();
    robotBoardRevision_ = kNoBoardRevision;
    robotManufacturingDate_.reset();
}

}  // namespace kuldar
