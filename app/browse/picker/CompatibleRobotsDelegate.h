#pragma once

namespace kuldar {

// Told of every tap the robot picker accepts, with the tapped robot type.
class CompatibleRobotsDelegate {
public:
    virtual ~CompatibleRobotsDelegate() = default;
    virtual void robotSelected(int robotType) = 0;
};

}  // namespace kuldar
