#pragma once

#include "app/platform/Error.h"
#include "sdk/core/KDRSensorReceived.h"

#include <QString>

#include <cstdint>
#include <memory>

namespace kuldar {

class KuldarQuevToy;

// The robot manager's view of the runtime of one program run, or of the idle runtime between
// runs. The program runtime implements it and gives the robot manager its controllers through
// the ProgramControllerFactory it installs at start-up.
//
// Main thread, except where a member says otherwise. The operations beyond the first three do
// nothing here, so that a stand-in controller of a test needs only what it checks.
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

    // Transforms, evaluates and loads the program; its progress reaches the delegate.
    virtual void startProgram(const QString& code) { (void)code; }
    // The robot manager's program-executing state, which it sets on entering the executing state
    // and clears on leaving it. The runtime reads it from its own threads: the program executes
    // while this is set and it has raised no exception.
    virtual void setProgramExecuting(bool executing) { (void)executing; }
    // A sensor packet of the robot (any thread); it reaches the program while it executes, and
    // its colour reading the robot manager while none does.
    virtual void sensorDataReceived(const KDRSensorReadings& packet) { (void)packet; }

    // Robot notices and completions for the running program (any thread).
    virtual void collisionDetected() {}
    // Passed on only when it differs from the last charging state the program heard.
    virtual void batteryStateChanged(bool charging) { (void)charging; }
    virtual void gyroMaxReceived() {}
    virtual void irMessageReceived(std::int64_t channel) { (void)channel; }
    virtual void playAnimationComplete() {}
    virtual void matrixTextComplete() {}
    virtual void matrixAnimationsSaved() {}
    virtual void magnetometerComplete(std::int64_t result) { (void)result; }
    virtual void driveToDistanceComplete() {}
    virtual void rollForTimeComplete() {}
    // An error of the robot or its sounds for the program: reported to the delegate with its own
    // code and no position.
    virtual void receivedProgramError(const Error& error) { (void)error; }
};

}  // namespace kuldar
