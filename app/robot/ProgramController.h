#pragma once

namespace kuldar {

// The robot manager's view of the runtime of one program run. The program runtime implements it
// and gives the robot manager its controllers.
class ProgramController {
public:
    virtual ~ProgramController() = default;
    // Whether the running program has raised an exception: from then on it counts as no longer
    // executing, and robot notices no longer reach it.
    virtual bool hasReceivedException() const = 0;
};

}  // namespace kuldar
