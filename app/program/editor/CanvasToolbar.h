#pragma once

namespace kuldar {

// A canvas's control of the program screen's toolbar. Main thread.
class CanvasToolbar {
public:
    virtual ~CanvasToolbar() = default;
    // Every button of the toolbar, the start button and the display-mode slider.
    virtual void setToolbarEnabled(bool enabled) = 0;
    // Whether the start button takes clicks (not while the program's code is being asked for).
    virtual void setStartButtonUserInteractionEnabled(bool enabled) = 0;
};

}  // namespace kuldar
