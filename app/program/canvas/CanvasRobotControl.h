#pragma once

namespace kuldar {

class RobotProgramDelegate;

// What the program screen asks of robot management: whether a robot is connected, disconnecting
// it, hearing its runs, and putting the robot back as the screen found it. Main thread.
class CanvasRobotControl {
public:
    virtual ~CanvasRobotControl() = default;
    virtual bool isRobotConnected() const = 0;
    virtual void disconnectFromRobot() = 0;
    virtual RobotProgramDelegate* programDelegate() const = 0;
    virtual void setProgramDelegate(RobotProgramDelegate* delegate) = 0;
    virtual void enableColorDetection(bool enabled) = 0;
    virtual void turnOnRobotLights() = 0;
};

}  // namespace kuldar
