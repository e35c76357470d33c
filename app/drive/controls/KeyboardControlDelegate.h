#pragma once

namespace kuldar {

// What keyboard driving asks of the drive screen. Each call is optional: the default does
// nothing.
class KeyboardControlDelegate {
public:
    virtual ~KeyboardControlDelegate() = default;
    // Every drive tick while a letter key is held, from the press on.
    virtual void keyboardRollWithHeading(double /*heading*/) {}
    // The last letter key was released, or the control stopped.
    virtual void keyboardStopRollingWithHeading(double /*heading*/) {}
    // Every aim tick while the left or right arrow is held, with the heading after the step.
    virtual void keyboardAimWithHeading(double /*heading*/) {}
    // Aiming ended; the heading is 0.
    virtual void keyboardStopAimingWithHeading(double /*heading*/) {}
    // Every speed tick while the up or down arrow is held, with the speed after the step.
    virtual void keyboardSpeedWithSpeed(double /*speed*/) {}
};

}  // namespace kuldar
