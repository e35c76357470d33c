#pragma once

#include <cstdint>

namespace kuldar {

// The driving screen while it aims the robot by the computer's compass.
class RobotAutoAimDelegate {
public:
    virtual ~RobotAutoAimDelegate() = default;
    // The device's compass heading, whole degrees.
    virtual std::int64_t deviceHeading() = 0;
    virtual void autoAimRobotSuccess() = 0;
    virtual void autoAimRobotFailure() = 0;
};

}  // namespace kuldar
