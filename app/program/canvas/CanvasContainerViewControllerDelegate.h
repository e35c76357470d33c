#pragma once

namespace kuldar {

// What the program screen tells its opener in activity mode: a program was made for the activity.
class CanvasContainerViewControllerDelegate {
public:
    virtual ~CanvasContainerViewControllerDelegate() = default;
    virtual void didCreateProgram() {}
};

}  // namespace kuldar
