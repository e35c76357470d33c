#pragma once

namespace kuldar {

// Told by the round joystick when a gesture ends, whether or not it reported anything.
class JoystickControlDelegate {
public:
    virtual ~JoystickControlDelegate() = default;
    virtual void didEndMovingJoystickControl() {}
};

}  // namespace kuldar
