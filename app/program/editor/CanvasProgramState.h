#pragma once

namespace kuldar {

// A canvas's requests to start and stop a run through the program screen, and its report of a
// save. Main thread.
class CanvasProgramState {
public:
    virtual ~CanvasProgramState() = default;
    virtual void startProgram() = 0;
    virtual void stopProgram() = 0;
    virtual void didSaveProgram() = 0;
};

}  // namespace kuldar
