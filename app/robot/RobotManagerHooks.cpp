// The parts of the robot manager's state actions that the rest of robot management fills. Each
// hook runs inside a firing and may fire further events. Until its owner fills it, it does
// nothing, so the machine moves only by the events fired from outside.
#include "app/robot/RobotManager.h"

namespace kuldar {

// Firmware hand-over: prepare the images, hand the robot to the updater.
void RobotManager::startFirmwareUpdate(const StateTransition&) {}

// Firmware hand-over: report success or failure (errorForTranstion), let go of the updater.
void RobotManager::finishFirmwareUpdate(const StateTransition&) {}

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
