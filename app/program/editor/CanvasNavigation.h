#pragma once

#include "app/platform/Error.h"

#include <optional>

namespace kuldar {

// What a canvas asks of the program screen around it about loading, leaving and the robot's
// connection. Main thread.
class CanvasNavigation {
public:
    virtual ~CanvasNavigation() = default;
    // The page has loaded the program (no error), or could not (the error to show).
    virtual void canvasLoaded(const std::optional<Error>& error) = 0;
    virtual void exitCanvas() = 0;
    virtual void presentRobotConnectionHelp() = 0;
    // The run has ended or could not start: the start button goes back to start.
    virtual void resetState() = 0;
};

}  // namespace kuldar
