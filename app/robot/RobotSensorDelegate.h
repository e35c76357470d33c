#pragma once

namespace kuldar {

class RobotColorData;

// A screen that shows what the robot's colour sensor sees while no program runs.
class RobotSensorDelegate {
public:
    virtual ~RobotSensorDelegate() = default;
    virtual void colorDataReceived(const RobotColorData& color) = 0;
};

}  // namespace kuldar
