// Validation of a newly connected robot (pending update flags, then its firmware versions), the
// query chain that follows the firmware check (power notices, battery, persistent options,
// statistics id), the readiness steps and the descriptions a ready robot gives of itself.
#include "app/robot/RobotManager.h"

#include "app/account/AccountManager.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/StringTable.h"
#include "app/robot/ProgramController.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/wrapper/KuldarQuevToy.h"

namespace kuldar {

namespace {

// The robot's own answer that it does not know a command.
constexpr int kUnknownCommand = 2;
// First-generation model numbers of robots the application does not drive.
constexpr std::int64_t kNoModel = 0, kFirstKuldar = 2;
// A MAC address shorter than this is not one.
constexpr qsizetype kShortestMacAddress = 3;

// "a1b2c3" -> "A1-B2-C3"; a last single character stands alone.
QString macAddressText(const QString& text) {
    QStringList pairs;
    for (qsizetype at = 0; at < text.size(); at += 2) pairs << text.mid(at, 2).toUpper();
    return pairs.join(QLatin1Char('-'));
}

}  // namespace

bool RobotManager::takesValidationAnswer(const RobotError& error) {
    if (!robotStateMachine_.isInState(RobotState::validating)) return false;
    // Any error ends the connection, not a retry.
    if (error) disconnectFromRobot();
    return !error;
}

void RobotManager::startValidationSequence() {
    if (!robot_) return;
    // A robot without update flags goes straight on to its main version.
    robot_->getPendingUpdateFlags([this] {
        if (robot_) robot_->getMainAppVersion();
    });
}

void RobotManager::pendingUpdateFlagsReceived(std::optional<std::uint64_t> updateFlags, const RobotError& error) {
    if (!takesValidationAnswer(error)) return;
    if (!updateFlags) return;
    if (*updateFlags != 0) {
        forceFirmwareUpdate(false);
        return;
    }
    if (robot_) robot_->getMainAppVersion([this] { fireStateMachineEvent(RobotEvent::onValidated); });
}

void RobotManager::versionsReceived(std::optional<FirstGenerationVersions> versions, const RobotError& error) {
    if (!takesValidationAnswer(error)) return;
    if (!versions) return;
    robotModelNumber_ = versions->modelNumber;
    if (robotModelNumber_ == kNoModel || robotModelNumber_ == kFirstKuldar) {
        fireStateMachineEvent(RobotEvent::onNotSupported);
        return;
    }
    setMainFirmwareVersion(FirmwareManager::Version(versions->mainAppVersionMajor, versions->mainAppVersionMinor, 0));
    fireStateMachineEvent(RobotEvent::onValidated);
}

void RobotManager::mainAppVersionReceived(std::optional<FirmwareManager::Version> version, const RobotError& error,
                                          std::uint8_t source) {
    if (!takesValidationAnswer(error)) return;
    if (!version || !robot_) return;
    // A robot with two processors answers the main version from each; the secondary's answer is
    // the last of the sequence.
    if (robot_->hasTargets() && source != robot_->primaryTargetId()) {
        if (source != robot_->secondaryTargetId()) return;
        setSecondaryFirmwareVersion(*version);
        fireStateMachineEvent(RobotEvent::onValidated);
        return;
    }
    setMainFirmwareVersion(*version);
    robot_->getSecondaryAppVersion([this] { fireStateMachineEvent(RobotEvent::onValidated); });
}

void RobotManager::secondaryMainAppVersionNoticed(std::optional<FirmwareManager::Version> version,
                                                  const RobotError& error) {
    if (!takesValidationAnswer(error)) return;
    if (!version) return;
    setSecondaryFirmwareVersion(*version);
    fireStateMachineEvent(RobotEvent::onValidated);
}

// The version itself comes with the notice; only a robot that does not know the question is
// validated here, with a secondary version of 0.
void RobotManager::secondaryMainAppVersionAnswered(const RobotError& error) {
    if (!error || error->code != kUnknownCommand || !robotStateMachine_.isInState(RobotState::validating)) return;
    setSecondaryFirmwareVersion(FirmwareManager::Version());
    fireStateMachineEvent(RobotEvent::onValidated);
}

void RobotManager::setMainFirmwareVersion(const FirmwareManager::Version& version) {
    firmwareManager_->setRobotMainFirmwareVersion(version);
}

void RobotManager::setSecondaryFirmwareVersion(const FirmwareManager::Version& version) {
    firmwareManager_->setRobotSecondaryFirmwareVersion(version);
}

QString RobotManager::robotMainAppVersion() const {
    const auto version = firmwareManager_->robotMainFirmwareVersion();
    return version ? QString::fromStdString(version->string()) : QString();
}

QString RobotManager::robotSecondaryAppVersion() const {
    const auto version = firmwareManager_->robotSecondaryFirmwareVersion();
    return version ? QString::fromStdString(version->string()) : QString();
}

void RobotManager::reportNotSupportedRobot() {
    if (const auto name = Analytics::word(&ErrorType::invalidModelNumber))
        analytics_.trackError(QStringLiteral("%1: %2").arg(*name).arg(robotModelNumber_), std::nullopt);
    showErrorWithTitle(localized(QStringLiteral("Unsupported Kuldar")),
                       localized(QStringLiteral("Kuldar 1.0 is not supported. Please disconnect it in your Bluetooth "
                                                "Settings.")));
}

// The chain's steps: each asks the robot and goes on when the robot answers (the listeners
// below), or at once when it has no such command.
void RobotManager::setPowerNotifications() {
    if (!robot_) return getBatteryInfo();
    robot_->setPowerNotifications(true, [this] { getBatteryInfo(); });
}

void RobotManager::getBatteryInfo() {
    if (!robot_) return setPersistentOptions();
    robot_->getBatteryInfo([this] { setPersistentOptions(); });
}

void RobotManager::setPersistentOptions() {
    if (!robot_) return getStatsId();
    robot_->setPersistentOptions([this] { getStatsId(); });
}

void RobotManager::getStatsId() {
    if (!robot_) return sendEventQueriedWithError(std::nullopt);
    robot_->getStatsId([this] { fireStateMachineEvent(RobotEvent::onQueried); });
}

void RobotManager::sendEventQueriedWithError(const RobotError& error) {
    if (!robotStateMachine_.canFire(RobotEvent::onQueried)) return;
    if (error) {
        disconnectFromRobot();
    } else {
        fireStateMachineEvent(RobotEvent::onQueried);
    }
}

void RobotManager::powerNotificationsEnabled() {
    if (robotStateMachine_.isInState(RobotState::querying)) getBatteryInfo();
}

void RobotManager::persistentOptionsAnswered(const RobotError& error) {
    if (error) {
        disconnectFromRobot();
    } else {
        getStatsId();
    }
}

void RobotManager::statsIdReceived(std::optional<std::int64_t> statsId, const RobotError& error) {
    sendEventQueriedWithError(error);
    if (statsId) robotStatsId_ = *statsId;
}

void RobotManager::runReadinessSteps() {
    if (accountSettings_) pendingRobotVolume_ = accountSettings_->robotVolume();
    if (robot_) robot_->onRobotConnect();
    if (jsController_) jsController_->setRobot(robot_);
    analytics_.trackEvent(Analytics::word(&EventName::connectRobotSucceeded));
    didFinishConnecting();
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    if (robot_) {
        robot_->getBoardRevision();
        robot_->getManufacturingDate();
    }
}

void RobotManager::boardRevisionReceived(std::optional<std::int64_t> revision, const RobotError& error) {
    sendEventQueriedWithError(error);
    if (revision) robotBoardRevision_ = *revision;
}

void RobotManager::manufacturingDateReceived(std::optional<ManufacturingDate> date, const RobotError& error) {
    sendEventQueriedWithError(error);
    if (error || !date || date->year == 0 || date->month == 0 || date->day == 0) return;
    robotManufacturingDate_ = QStringLiteral("%1/%2/%3").arg(date->year).arg(date->month).arg(date->day);
}

void RobotManager::macAddressReceived(std::optional<QString> macAddress, const RobotError& error) {
    sendEventQueriedWithError(error);
    if (error || !macAddress || macAddress->size() < kShortestMacAddress) return;
    robotMacAddress_ = macAddressText(*macAddress);
}

}  // namespace kuldar
