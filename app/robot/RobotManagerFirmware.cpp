// The firmware hand-over: the robot goes to its update job while the machine is in
// updatingFirmware, and comes back (validated again) or is let go of. The update lives exactly as
// long as that state; every way out of it ends the update.
#include "app/robot/RobotManager.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/FutureContinuation.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotFirmwareListener.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotNotifications.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "firmware/toy/KDRFirmwareUpdater.h"

#include <QFuture>

namespace kuldar {

void RobotManager::setFirmwareUpdateProgressCallback(FirmwareUpdateProgressBlock progress,
                                                     FirmwareUpdateCompletionBlock completion) {
    firmwareUpdateProgressBlock_ = std::move(progress);
    firmwareUpdateCompletionBlock_ = std::move(completion);
}

// Entering updatingFirmware: the images are prepared, the firmware is checked again, and only
// then is the robot handed to its job. A check that finds the firmware too low to be updated here
// ends the update before any transfer has begun.
void RobotManager::startFirmwareUpdate(const StateTransition&) {
    const std::uint64_t update = ++firmwareUpdate_;
    firmwareListener_ = makeRobotFirmwareListener(*this);
    if (!robot_ || !robot_->toy()) {
        log(QStringLiteral("No robot to update"));
        failFirmwareUpdateLater(update);
        return;
    }
    Futures::handle(
        firmwareManager_->setupFirmwareUpdaterForRobot(*robot_->toy()), this, [this, update] { checkBeforeUpdating(update); },
        [this, update](const Error&) {
            log(QStringLiteral("The firmware files could not be prepared"));
            failFirmwareUpdateLater(update);
        },
        [this, update] { failFirmwareUpdateLater(update); });
}

void RobotManager::checkBeforeUpdating(std::uint64_t update) {
    if (update != firmwareUpdate_) return;
    // The check before the transfer is bound as the connection's is: a robot is never left in the
    // update waiting for it.
    firmwareCheckTimer_.start(firmwareCheckTimeout, [this, update] { failFirmwareUpdateLater(update); });
    Futures::handle(
        firmwareManager_->checkForUpdates(), this,
        [this, update](int answer) {
            if (update != firmwareUpdate_) return;
            firmwareCheckTimer_.stop();
            analytics_.trackEvent(Analytics::word(&EventName::firmwareUpdateStarted), firmwareManager_->analyticsDictionary());
            if (answer == FirmwareManager::FirmwareTooLow) {
                fireStateMachineEvent(RobotEvent::onFirmwareTooLow, errorWithCode(FirmwareUpdateUnknownError));
                return;
            }
            startUpdateJob(update);
        },
        [this, update](const Error&) { failFirmwareUpdateLater(update); }, [this, update] { failFirmwareUpdateLater(update); });
}

void RobotManager::startUpdateJob(std::uint64_t update) {
    const std::shared_ptr<KDRFirmwareUpdater> job = robot_ ? robot_->firmwareUpdater() : nullptr;
    if (!job) {
        log(QStringLiteral("The robot has no firmware update job"));
        failFirmwareUpdateLater(update);
        return;
    }
    firmwareUpdater_ = job;
    job->addMessageListener(firmwareListener_);
    job->start();
    // A start the job refuses (no files, say) would otherwise leave the robot in the update.
    if (!job->running()) failFirmwareUpdateLater(update);
}

// On a turn of its own: the failure may be found inside the firing that began the update.
void RobotManager::failFirmwareUpdateLater(std::uint64_t update) {
    QMetaObject::invokeMethod(
        this,
        [this, update] {
            if (update == firmwareUpdate_ && isUpdatingFirmware())
                fireStateMachineEvent(RobotEvent::onUpdateFailed, errorWithCode(FirmwareUpdateUnknownError));
        },
        Qt::QueuedConnection);
}

// Leaving updatingFirmware by any event. Only the robot's return (onUpdateComplete) is a success:
// any other way out without an error of its own (a cancelled or refused update, the firmware
// found too low, an outside onNoUpdate) is reported as the unknown error.
void RobotManager::finishFirmwareUpdate(const StateTransition& transition) {
    ++firmwareUpdate_;
    std::optional<Error> error = errorForTranstion(transition);
    if (!error && transition.event != RobotEvent::onUpdateComplete) error = errorWithCode(FirmwareUpdateUnknownError);
    if (error) {
        showFirmwareUpdateFailurePopup();
        analytics_.trackEvent(Analytics::word(&EventName::firmwareUpdateFailed));
    } else {
        analytics_.trackEvent(Analytics::word(&EventName::firmwareUpdateSucceeded));
    }
    if (firmwareUpdateCompletionBlock_) firmwareUpdateCompletionBlock_(error);
    if (const std::shared_ptr<KDRFirmwareUpdater> job = firmwareUpdater_.lock()) {
        if (job->running()) job->cancel();
        job->removeMessageListener(firmwareListener_);
    }
    firmwareUpdater_.reset();
    firmwareListener_.reset();
    if (!error) return;
    // Still in updatingFirmware: the scan only keeps the model to look for; the machine goes on
    // to disconnected, which lets discovery run after a failed update.
    scanForRobotsOfType(robotConnectionType_);
    NotificationCenter::defaultCenter().post(RobotManagerFirmwareUpdateFailedNotification);
}

// The desktop application is never in the background: a success waits for the robot's return.
// The job reports progress as each step begins, so its last report falls short of the end: the
// whole is shown once the job is done, while the robot restarts.
void RobotManager::firmwareUpdaterSucceeded() {
    log(QStringLiteral("The firmware update job succeeded"));
    firmwareUpdaterProgressMade(1.0F);
}

void RobotManager::firmwareUpdaterFailed(int) {
    if (isUpdatingFirmware())
        fireStateMachineEvent(RobotEvent::onUpdateFailed, errorWithCode(FirmwareUpdateUnknownError));
}

void RobotManager::firmwareUpdaterCancelled() {
    if (isUpdatingFirmware())
        fireStateMachineEvent(RobotEvent::onUpdateFailed, errorWithCode(FirmwareUpdateUnknownError));
}

// Whatever the adapter did, the update cannot go on; the ending cancels what of the job still runs.
void RobotManager::firmwareUpdaterBluetoothStateChanged(bool) {
    if (isUpdatingFirmware())
        fireStateMachineEvent(RobotEvent::onUpdateFailed, errorWithCode(FirmwareUpdateUnknownError));
}

// Only during the update: a late report would bring the progress screen back after its end.
void RobotManager::firmwareUpdaterProgressMade(float progress) {
    if (firmwareUpdateProgressBlock_ && isUpdatingFirmware()) firmwareUpdateProgressBlock_(static_cast<double>(progress));
}

}  // namespace kuldar
