#pragma once

#include "app/robot/ProgramConsoleLine.h"

#include <cstdint>

namespace kuldar {

class Error;

// How the robot manager reports a program run to the screen that runs programs (the canvas
// screen, the editor screen). Main thread. The errors are RobotManager's: domain "RobotManager",
// the runtime's code and message, and for errors of the program's code its line and column under
// "ProgramError_LineNumber" and "ProgramError_ColumnNumber" (-1 when unknown).
class RobotProgramDelegate {
public:
    virtual ~RobotProgramDelegate() = default;

    // Entering programStarting.
    virtual void programWillStart() = 0;
    // The program could not start, runProgram was refused (30001), or an LED-matrix animation is
    // over the robot's limits (30004).
    virtual void programDidFailWithError(const Error& error) = 0;
    // Entering programExecuting.
    virtual void programDidStart() = 0;
    // Entering programStopping; or the robot was lost while a runtime existed.
    virtual void programWillStop() = 0;
    // Leaving programStopping; or the runtime stopped while no robot is connected.
    virtual void programDidStop() = 0;
    // Leaving programExecuting with an error (a lost robot is 30001).
    virtual void programRuntimeError(const Error& error) = 0;
    // Lines the running program wrote to its console, in order.
    virtual void programDidWriteToConsole(const ProgramConsoleLines&) {}
    // LED-matrix frames are about to be saved to the robot, then each one has been.
    virtual void programStartLoadingAnimationsWithFramesCount(std::uint64_t framesCount) = 0;
    virtual void programIsLoadingAnimationWithFrameIndex(std::uint64_t frameIndex) = 0;
    // The animation set has been saved, or could not be; the flag says whether the robot was in
    // ready then (a screen's animation rather than a program's).
    virtual void programLoadingAnimationSuccess(bool inReady) = 0;
    virtual void programLoadingAnimationFailure(bool inReady) = 0;
};

}  // namespace kuldar
