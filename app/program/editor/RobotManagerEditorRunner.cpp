/*
 * Passes the editor screen's runs and robot queries on to the robot manager, and remembers the
 * sensor delegate it set last.
 */
#include "app/program/editor/RobotManagerEditorRunner.h"

#include "app/robot/RobotManager.h"

namespace kuldar {

void RobotManagerEditorRunner::initializeRobotHeadingForProgram() { robotManager_.initializeRobotHeadingForProgram(); }

void RobotManagerEditorRunner::runProgram(const QString& code) { robotManager_.runProgram(code); }

void RobotManagerEditorRunner::stopProgram() { robotManager_.stopProgram(); }

bool RobotManagerEditorRunner::isRobotConnected() const { return robotManager_.isRobotConnected(); }

int RobotManagerEditorRunner::robotType() const { return robotManager_.robotType(); }

void RobotManagerEditorRunner::setSensorDelegate(RobotSensorDelegate* delegate) {
    sensorDelegate_ = delegate;
    robotManager_.setSensorDelegate(delegate);
}

void RobotManagerEditorRunner::clearSensorDelegate(RobotSensorDelegate* delegate) {
    // When a new screen sets itself before the old one clears, the old one's late call finds
    // another delegate stored and leaves it listening.
    if (sensorDelegate_ != delegate) return;
    sensorDelegate_ = nullptr;
    robotManager_.setSensorDelegate(nullptr);
}

}  // namespace kuldar
