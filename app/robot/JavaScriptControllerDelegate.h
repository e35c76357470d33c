#pragma once

#include "app/robot/ProgramConsoleLine.h"

#include <QString>

#include <cstdint>

class QColor;

namespace kuldar {

class ProgramController;
class RobotColorData;

// What the runtime of a program run reports to the robot manager, and the little it asks of it.
// Every member is called on the main thread, with the reporting controller first where it takes
// one.
class JavaScriptControllerDelegate {
public:
    virtual ~JavaScriptControllerDelegate() = default;

    // The program is loaded; it starts soon.
    virtual void jsControllerDidStartProgram(ProgramController* controller) = 0;
    // The program asked to end itself.
    virtual void jsControllerDoStopProgram(ProgramController* controller) = 0;
    // stopProgram finished its tear-down.
    virtual void jsControllerDidStopProgram(ProgramController* controller) = 0;
    // A transformation error, an exception of the program (code 30000, the position in the code
    // as the user wrote it, -1 where unknown), or an error passed in with its own code.
    virtual void jsControllerDidReceiveProgramError(ProgramController* controller, const QString& message,
                                                    std::int64_t errorCode, std::int64_t lineNumber,
                                                    std::int64_t columnNumber) = 0;
    // The program started saving LED-matrix animations of this many frames to the robot.
    virtual void jsControllerDidStartLoadingMatrixAnimations(ProgramController* controller,
                                                             std::uint64_t framesCount) = 0;

    // Lines the program wrote to its console since the last report, in order.
    virtual void jsControllerDidWriteToConsole(ProgramController*, const ProgramConsoleLines&) {}

    // The connected robot's model (RobotType), 0 when none; asked when a run is made, so that the
    // program can ask it on its own thread.
    virtual int robotType() const { return 0; }

    // While no program executes, the colour sensor's readings go to the robot manager: the
    // reading, then (when colour detection is on) the main LED in its colour.
    virtual void sendColorData(const RobotColorData& color) = 0;
    virtual bool colorDetectionEnabled() const = 0;
    virtual void setRobotMainLED(const QColor& color, bool isUserColor) = 0;
};

}  // namespace kuldar
