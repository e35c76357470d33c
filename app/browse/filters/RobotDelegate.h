#pragma once

#include <optional>

namespace kuldar {

// Told of the robot tapped in the robot cell, by its content-service robot identifier.
class RobotDelegate {
public:
    virtual ~RobotDelegate() = default;
    virtual void robotSelected(std::optional<int> identifier) = 0;
};

}  // namespace kuldar
