// The parts of the robot manager's state actions that the rest of robot management fills. Each
// hook runs inside a firing and may fire further events. Until its owner fills it, it does
// nothing, so the machine moves only by the events fired from outside.
#include "app/robot/RobotManager.h"

namespace kuldar {

// Firmware hand-over: prepare the images, hand the robot to the updater.
void RobotManager::startFirmwareUpdate(const StateTransition&) {}

// Firmware hand-over: report success or failure (errorForTranstion), let go of the updater.
void RobotManager::finishFirmwareUpdate(const StateTransition&) {}

}  // namespace kuldar
