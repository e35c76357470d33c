// The parts of the robot manager's state actions that the rest of robot management fills. Each
// hook runs inside a firing and may fire further events. Until its owner fills it, it does
// nothing, so the machine moves only by the events fired from outside.
#include "app/robot/RobotManager.h"

namespace kuldar {

// Connecting: the lost robot's clean-up (failure popup, disconnect toast, the robot's fields
// reset, a running program stopped, the robot-changed notification).
void RobotManager::onRobotDisconnected() {}

// Validation: pending update flags, then the main and secondary firmware versions.
void RobotManager::startValidationSequence() {}

// Validation: the invalid-model analytics error and the "Unsupported Kuldar" alert.
void RobotManager::reportNotSupportedRobot() {}

// Queries: power notifications, then battery, persistent options and statistics id; the end of
// the chain fires onQueried.
void RobotManager::setPowerNotifications() {}

// Alerts: the firmware is too old to be updated here.
void RobotManager::showFirmwareTooLowError() {}

// Firmware hand-over: prepare the images, hand the robot to the updater.
void RobotManager::startFirmwareUpdate(const StateTransition&) {}

// Firmware hand-over: report success or failure (errorForTranstion), let go of the updater.
void RobotManager::finishFirmwareUpdate(const StateTransition&) {}

// Queries: the settings' volume, the robot's connect steps, the idle program runtime, the
// connect analytics, the success popup, the robot-changed notification, the robot's
// descriptions.
void RobotManager::runReadinessSteps() {}

// Screen commands: an aim start or end asked for before the robot was ready.
void RobotManager::applyPendingCalibration() {}

// Program runs: a new runtime starts the user info's "program".
void RobotManager::programStartingEntered(const StateTransition&) {}

// Program runs: a start that failed (errorForTranstion) is reported.
void RobotManager::programStartingWillExit(const StateTransition&) {}

// Program runs: the start is reported; sensors stream.
void RobotManager::programExecutingEntered(const StateTransition&) {}

// Program runs: a runtime error (errorForTranstion) is reported; the robot stops.
void RobotManager::programExecutingWillExit(const StateTransition&) {}

// Program runs: the runtime is stopped; it answers at once, which fires didStopProgram (or
// onDisconnected) inside this action.
void RobotManager::programStoppingEntered(const StateTransition&) {}

// Program runs: the robot stops; the stop is reported.
void RobotManager::programStoppingWillExit(const StateTransition&) {}

// Program runs: in every state, the running program hears that its drive to a distance, and its
// roll for a time, have finished.
void RobotManager::driveToDistanceComplete() {}
void RobotManager::rollForTimeComplete() {}

}  // namespace kuldar
