#pragma once

#include "app/program/canvas/CanvasRobotControl.h"

namespace kuldar {

class RobotManager;

// The program screen's robot requests carried out by the robot manager.
class RobotManagerCanvasControl : public CanvasRobotControl {
public:
    explicit RobotManagerCanvasControl(RobotManager& manager) : manager_(manager) {}
    bool isRobotConnected() const override;
    void disconnectFromRobot() override;
    RobotProgramDelegate* programDelegate() const override;
    void setProgramDelegate(RobotProgramDelegate* delegate) override;
    void enableColorDetection(bool enabled) override;
    void turnOnRobotLights() override;

private:
    RobotManager& manager_;
};

}  // namespace kuldar
