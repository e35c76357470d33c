/*
 * Passes each robot request of the program screen straight to the robot manager and returns its
 * answer unchanged. The manager is held by reference and not owned, so it must outlive this
 * object.
 */
#include "app/program/canvas/RobotManagerCanvasControl.h"

#include "app/robot/RobotManager.h"

namespace kuldar {

bool RobotManagerCanvasControl::isRobotConnected() const { return manager_.isRobotConnected(); }
void RobotManagerCanvasControl::disconnectFromRobot() { manager_.disconnectFromRobot(); }
RobotProgramDelegate* RobotManagerCanvasControl::programDelegate() const { return manager_.programDelegate(); }
void RobotManagerCanvasControl::setProgramDelegate(RobotProgramDelegate* delegate) { manager_.setProgramDelegate(delegate); }
void RobotManagerCanvasControl::enableColorDetection(bool enabled) { manager_.enableColorDetection(enabled); }
void RobotManagerCanvasControl::turnOnRobotLights() { manager_.turnOnRobotLights(); }

}  // namespace kuldar
