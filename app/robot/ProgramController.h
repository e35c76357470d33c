#pragma once

#include <memory>

namespace kuldar {

class KuldarQuevToy;

// The robot manager's view of the runtime of one program run, or of the idle runtime between
// runs. The program runtime implements it and gives the robot manager its controllers.
class ProgramController {
public:
    virtual ~ProgramController() = default;
    // Whether the running program has raised an exception: from then on it counts as no longer
    // executing, and robot notices no longer reach it.
    virtual bool hasReceivedException() const = 0;
    // The robot the runtime drives; none once it is gone.
    virtual void setRobot(const std::shared_ptr<KuldarQuevToy>& robot) = 0;
    // Stops the program; the runtime reports the stop back to the robot manager at once.
    virtual void stopProgram() = 0;
};

}  // namespace kuldar
