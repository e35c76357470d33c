// The robot manager's state machine: its states with their actions, its events, and the firmware
// check of the firmwareUpdateCheck state.
#include "app/robot/RobotManager.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/robot/FirmwareManager.h"
#include "app/robot/RobotDiscovery.h"
#include "app/robot/RobotLifecycle.h"

#include <QFuture>

namespace kuldar {

void RobotManager::initStateMachine() {
    using namespace RobotState;
    // In the lifecycle's order of states.
    addState(disconnected, &RobotManager::enterDisconnected, nullptr, nullptr);
    addState(scanning, &RobotManager::enterScanning, nullptr, &RobotManager::stopDiscovery);
    addState(connecting, &RobotManager::enterConnecting, nullptr, &RobotManager::stopDiscovery);
    addState(validating, &RobotManager::enterValidating, nullptr, &RobotManager::didExitValidating);
    addState(notSupported, &RobotManager::enterNotSupported, nullptr, nullptr);
    addState(querying, &RobotManager::enterQuerying, nullptr, &RobotManager::didExitQuerying);
    addState(firmwareUpdateCheck, &RobotManager::enterFirmwareUpdateCheck, nullptr,
             &RobotManager::didExitFirmwareUpdateCheck);
    addState(updatingFirmware, &RobotManager::enterUpdatingFirmware, &RobotManager::willExitUpdatingFirmware, nullptr);
    addState(ready, &RobotManager::enterReady, nullptr, nullptr);
    addState(programStarting, &RobotManager::programStartingEntered, &RobotManager::programStartingWillExit, nullptr);
    addState(programExecuting, &RobotManager::programExecutingEntered, &RobotManager::programExecutingWillExit, nullptr);
    addState(programStopping, &RobotManager::programStoppingEntered, &RobotManager::programStoppingWillExit, nullptr);
    for (const RobotLifecycle::Event& event : RobotLifecycle::events())
        robotStateMachine_.addEvent(event.name, event.sources, event.destination);
    robotStateMachine_.setInitialState(disconnected);
    robotStateMachine_.activate();
}

void RobotManager::addState(const QString& name, Action enter, Action willExit, Action didExit) {
    const auto bind = [this](Action action) -> StateAction {
        if (!action) return {};
        return [this, action](const QString&, const StateTransition& transition) { (this->*action)(transition); };
    };
    // Every entry is logged before the state's own action, which may move the machine on.
    const StateAction enterAction = bind(enter);
    const StateAction logged = [enterAction](const QString& state, const StateTransition& transition) {
        log(QStringLiteral("Robot state: %1 -> %2 (%3)").arg(transition.source, state, transition.event));
        if (enterAction) enterAction(state, transition);
    };
    robotStateMachine_.addState(State{name, logged, bind(willExit), bind(didExit)});
}

void RobotManager::enterDisconnected(const StateTransition& transition) {
    if (hasRobot()) onRobotDisconnected();
    // A failed update has just asked for a new scan, which must go on.
    if (transition.event != RobotEvent::onUpdateFailed) discovery_.stopDiscovery();
}

void RobotManager::enterScanning(const StateTransition&) {
    connectionAttemptCount_ = 0;
    discovery_.startDiscoveryWithType(robotConnectionType_);
}

void RobotManager::enterConnecting(const StateTransition& transition) {
    // Without a name (the classic ball robot) the robot is connected as soon as it is found.
    if (!transition.userInfo.contains(nameKey)) {
        discovery_.startDiscoveryWithType(robotConnectionType_);
        return;
    }
    ++connectionAttemptCount_;
    discovery_.connectToRobotWithName(transition.userInfo.value(nameKey).toString());
}

void RobotManager::stopDiscovery(const StateTransition&) { discovery_.stopDiscovery(); }

void RobotManager::enterValidating(const StateTransition&) {
    startCriticalFeedbackTimer();
    startValidationSequence();
}

void RobotManager::didExitValidating(const StateTransition& transition) {
    // A retry (or a lost robot) carries an error and keeps counting the attempts.
    if (!errorForTranstion(transition)) connectionAttemptCount_ = 0;
    stopCriticalFeedbackTimer();
}

void RobotManager::enterNotSupported(const StateTransition&) { reportNotSupportedRobot(); }

void RobotManager::enterQuerying(const StateTransition& transition) {
    startOptionalFeedbackTimer();
    // A robot whose firmware is too old is only told so and let go: a query chain that ended at
    // once would make it ready before it could be disconnected.
    if (transition.event == RobotEvent::onFirmwareTooLow) {
        showFirmwareTooLowError();
        fireStateMachineEvent(RobotEvent::disconnecting);
        return;
    }
    setPowerNotifications();
}

void RobotManager::didExitQuerying(const StateTransition&) { stopOptionalFeedbackTimer(); }

void RobotManager::enterFirmwareUpdateCheck(const StateTransition&) { checkFirmware(); }

void RobotManager::didExitFirmwareUpdateCheck(const StateTransition&) {
    // The answer of the check under way belongs to a robot that has moved on.
    ++firmwareCheck_;
    firmwareCheckTimer_.stop();
}

void RobotManager::enterUpdatingFirmware(const StateTransition& transition) { startFirmwareUpdate(transition); }

void RobotManager::willExitUpdatingFirmware(const StateTransition& transition) { finishFirmwareUpdate(transition); }

void RobotManager::enterReady(const StateTransition& transition) {
    if (transition.event == RobotEvent::onQueried) runReadinessSteps();
    applyPendingCalibration();
}

void RobotManager::checkFirmware() {
    const std::uint64_t check = ++firmwareCheck_;
    firmwareCheckTimer_.start(firmwareCheckTimeout,
                              [this, check] { firmwareCheckFailed(check, QStringLiteral("did not answer in time")); });
    firmwareManager_->checkForUpdates()
        .then(this, [this, check](int answer) { firmwareChecked(check, answer); })
        .onFailed(this, [this, check] { firmwareCheckFailed(check, QStringLiteral("failed")); });
}

// Discovery lets the robot go and reports the failed connection (the popup, the analytics); no
// retry, since a check that failed once would most likely fail again while the user waits.
void RobotManager::firmwareCheckFailed(std::uint64_t check, const QString& why) {
    if (check != firmwareCheck_ || !robotStateMachine_.isInState(RobotState::firmwareUpdateCheck)) return;
    log(QStringLiteral("The firmware check of \"%1\" %2; the robot is let go of").arg(robotName(), why));
    connectionAttemptCount_ = connectionAttempts;
    discovery_.connectionTimedOutWithName(robotName());
    if (robotStateMachine_.canFire(RobotEvent::onDisconnected)) fireStateMachineEvent(RobotEvent::onDisconnected);
}

void RobotManager::firmwareChecked(std::uint64_t check, int answer) {
    // Every answer that moves the machine leaves the check, which stops its time limit; any other
    // leaves the limit running.
    if (check != firmwareCheck_) return;
    analytics_.trackEvent(Analytics::word(&EventName::firmwareUpdateChecked), firmwareManager_->analyticsDictionary());
    switch (answer) {
    case FirmwareManager::FirmwareTooLow: fireStateMachineEvent(RobotEvent::onFirmwareTooLow); break;
    case FirmwareManager::UpdateNeeded: fireStateMachineEvent(RobotEvent::onUpdateFound); break;
    case FirmwareManager::NoUpdate: fireStateMachineEvent(RobotEvent::onNoUpdate); break;
    default: log(QStringLiteral("The firmware check gave %1, which asks for nothing").arg(answer)); break;
    }
}

}  // namespace kuldar
