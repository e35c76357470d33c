// Program runs: the actions of the program states, the runtime's reports, the robot's notices and
// sensor packets for the running program, and the LED-matrix animations with their limits.
#include "app/robot/RobotManager.h"

#include "app/platform/StringTable.h"
#include "app/platform/StringFormat.h"
#include "app/robot/ProgramController.h"
#include "app/robot/ProgramControllerFactory.h"
#include "app/robot/RobotLifecycle.h"
#include "app/robot/RobotProgramDelegate.h"
#include "app/content/robots/RobotBatteryState.h"
#include "app/content/robots/RobotType.h"
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/foundation/config/ConfigManager.h"

#include <QDebug>

namespace kuldar {

namespace {

// The rover's drive system of its timed and distance drives; another one has taken over.
constexpr std::uint64_t kTemporospatialControlSystem = 15;

}  // namespace

// --- The program states ---

void RobotManager::programStartingEntered(const StateTransition& transition) {
    // The screen is told first, because a missing runtime below moves the machine on within this
    // same action.
    if (programDelegate_) programDelegate_->programWillStart();
    if (robot_) robot_->onProgramStart();
    // Each run gets a runtime of its own, built from the robot and battery state of this moment.
    // It replaces the one that sensorDataReceived or the last stop may have left here.
    jsController_ = makeController();
    if (!jsController_) {
        log(QStringLiteral("No program runtime is installed: the program cannot start"));
        // The error travels with the event, so programStartingWillExit passes it to the screen.
        // Nothing may follow the firing but the return, since there is no runtime to start.
        fireStateMachineEvent(RobotEvent::onStartProgramFailed,
                              Error(errorDomain, ProgramError, QStringLiteral("The program runtime is missing.")));
        return;
    }
    // The code was put under programKey by runProgram. The machine stays in programStarting until
    // the runtime reports back through jsControllerDidStartProgram or
    // jsControllerDidReceiveProgramError.
    jsController_->startProgram(transition.userInfo.value(programKey).toString());
}

// Every way out of programStarting passes here, but only one that carries an error is reported as
// a failed start. A successful start is announced by programExecutingEntered instead.
void RobotManager::programStartingWillExit(const StateTransition& transition) {
    if (const std::optional<Error> error = errorForTranstion(transition); error && programDelegate_)
        programDelegate_->programDidFailWithError(*error);
}

void RobotManager::programExecutingEntered(const StateTransition&) {
    // Before the sensors start: their first packet may start the program.
    if (jsController_) jsController_->setProgramExecuting(true);
    // The screen hears of the start before sensor packets are asked for, so it knows of the run
    // before any of their effects.
    if (programDelegate_) programDelegate_->programDidStart();
    if (robot_) robot_->startSensors();
}

// The executing mark is cleared first, then a runtime error is reported, and last the robot's own
// stop is settled. The error is reported whichever state comes next.
void RobotManager::programExecutingWillExit(const StateTransition& transition) {
    if (jsController_) jsController_->setProgramExecuting(false);
    if (const std::optional<Error> error = errorForTranstion(transition); error && programDelegate_)
        programDelegate_->programRuntimeError(*error);
    // A run that goes on to programStopping stops the robot when it leaves it; only a run cut
    // short (the robot lost) has its stop here, or the robot would be stopped twice.
    if (transition.destination == RobotState::programStopping) return;
    // The name is taken now because the stop runs a turn later, when the machine has already moved
    // on. The transition is copied into the closure for the same reason.
    const QString state = robotStateMachine_.currentState();
    stopRobotAfterExecuting_.start(MainQueue::Duration::zero(),
                                   [this, state, transition] { stopRobotWithState(state, transition); });
}

// The runtime is asked to stop last. Its report fires the event that leaves this state, so
// whatever the robot must do on stopping has to come before it.
void RobotManager::programStoppingEntered(const StateTransition&) {
    if (programDelegate_) programDelegate_->programWillStop();
    if (robotType_ == RobotTypeQVX && robot_) robot_->resetHeading();
    if (robot_) robot_->onProgramStop();
    // The runtime reports its stop at once, which moves the machine on inside this action.
    if (jsController_) {
        jsController_->stopProgram();
    } else {
        // Without a runtime nobody would report the stop and the machine would stay in
        // programStopping, so the report is made here. The null argument does no harm, as the
        // method does not read it.
        jsControllerDidStopProgram(nullptr);
    }
}

// This is the robot's stop for a run that ended through programStopping. The sensors are stopped
// before the screen is told that the program has ended.
void RobotManager::programStoppingWillExit(const StateTransition& transition) {
    stopRobotWithState(robotStateMachine_.currentState(), transition);
    if (programDelegate_) programDelegate_->programDidStop();
}

// The state is a parameter because one caller runs after the machine has moved. The log then shows
// both the state that was left and the one current at the time of the stop.
void RobotManager::stopRobotWithState(const QString& state, const StateTransition& transition) {
    QString userInfo;
    // The map has no plain text form of its own, so QDebug writes it into the string.
    QDebug(&userInfo) << transition.userInfo;
    // The last five values go in through a single arg call, which replaces their markers in one
    // pass. The userInfo may hold the program's code, and a "%1" inside it is therefore left as it
    // is.
    log(QStringLiteral("Robot will stop with state = %1, battery = %2, transition event = %3, transition source state = %4, "
                       "transition destination state = %5, transition current machine = %6, transition userInfo = %7")
            .arg(state)
            .arg(robotBattery_)
            .arg(transition.event, transition.source, transition.destination, robotStateMachine_.currentState(), userInfo));
    // Only the sensors are stopped here. The heading reset and onProgramStop belong to
    // programStoppingEntered.
    if (robot_) robot_->stopSensors();
    log(QStringLiteral("Robot did stop with toy is %1")
            .arg(robot_ && robot_->toy() ? QStringLiteral("alive") : QStringLiteral("released")));
}

// --- Operations of the screens ---

void RobotManager::runProgram(const QString& code) {
    // A start the machine does not accept is answered with RobotNotConnected, whatever state
    // caused the refusal, and no event is fired.
    if (!robotStateMachine_.canFire(RobotEvent::onStartProgram)) {
        if (programDelegate_) programDelegate_->programDidFailWithError(errorWithCode(RobotNotConnected));
        return;
    }
    fireStateMachineEvent(RobotEvent::onStartProgram, QVariantMap{{programKey, code}});
}

void RobotManager::stopProgram() {
    // Screens and the runtime both ask for a stop through here. A request that comes when no stop
    // is possible is dropped without a report.
    if (robotStateMachine_.canFire(RobotEvent::doStopProgram)) fireStateMachineEvent(RobotEvent::doStopProgram);
}

void RobotManager::playLedMatrixAnimation(const QJsonObject& animation) {
    if (!shouldRunRobotCommand()) return;
    // The limits, the frame count and the saving all work on a list, so the single animation
    // becomes a list of one.
    const QJsonArray animations{animation};
    if (const std::optional<QString> message = errorMessageForAnimations(animations)) {
        if (programDelegate_) programDelegate_->programDidFailWithError(Error(errorDomain, AnimationsOverLimits, *message));
        return;
    }
    if (programDelegate_)
        programDelegate_->programStartLoadingAnimationsWithFramesCount(totalFramesCountForAnimations(animations));
    // Playing is not started here: the robot's answer comes to animationSetSaved, which plays the
    // animation if the machine is in ready.
    if (robot_) robot_->saveLedMatrixAnimations(animations);
}

// An animation without a "frames" array counts as zero. Two animations of 3 and 5 frames give 8.
std::uint64_t RobotManager::totalFramesCountForAnimations(const QJsonArray& animations) {
    std::uint64_t total = 0;
    for (const QJsonValue& animation : animations)
        total += animation.toObject().value(QLatin1String("frames")).toArray().size();
    return total;
}

std::optional<QString> RobotManager::errorMessageForAnimations(const QJsonArray& animations) {
    const ConfigManager& config = ConfigManager::sharedInstance();
    return errorMessageForAnimations(animations, config.maxFramesPerAnimation(), config.maxTotalFrames());
}

// Reaching a limit is allowed, only passing it is an error. With 10 per animation and 15 in all,
// two animations of 8 frames give a total of 16 and only the total is exceeded; a single one of 12
// exceeds only the first limit.
std::optional<QString> RobotManager::errorMessageForAnimations(const QJsonArray& animations, std::uint64_t maxPerAnimation,
                                                               std::uint64_t maxTotal) {
    std::uint64_t total = 0;
    bool overTotal = false;
    bool overPerAnimation = false;
    for (const QJsonValue& animation : animations) {
        // The common counter is used on a list of one, so both limits count frames in the same
        // way.
        const std::uint64_t frames = totalFramesCountForAnimations(QJsonArray{animation});
        total += frames;
        overTotal = overTotal || total > maxTotal;
        overPerAnimation = overPerAnimation || frames > maxPerAnimation;
    }
    const QString perAnimation = QString::number(maxPerAnimation);
    const QString inAll = QString::number(maxTotal);
    // The double case is tested first, or the message would name just one of the two limits.
    if (overTotal && overPerAnimation) {
        return localizedFormat(QStringLiteral("You have reached KEST's max of %1$@ frames per animation and %2$@ total frames "
                                              "per program.\n\nPlease remove frames to continue."),
                               {perAnimation, inAll});
    }
    if (overTotal) {
        return localizedFormat(
            QStringLiteral("You have reached KEST's max of %@ total frames per program.\n\nPlease remove frames to continue."),
            {inAll});
    }
    if (overPerAnimation) {
        return localizedFormat(
            QStringLiteral("You have reached KEST's max of %@ frames per animation.\n\nPlease remove frames to continue."),
            {perAnimation});
    }
    return std::nullopt;
}

// --- The runtime's reports ---

std::shared_ptr<ProgramController> RobotManager::makeController() {
    // Without an installed factory the result is null, and the callers must be ready for that.
    ProgramControllerFactory* const factory = ProgramControllerFactory::installed();
    if (!factory) return nullptr;
    // The charging flag is the state at creation. Later changes reach a running program through
    // batteryNoticedForProgram.
    return factory->makeController(robot_, robotBattery_ == RobotBatteryStateCharging, this);
}

void RobotManager::jsControllerDidStartProgram(ProgramController*) {
    // A start reported after the machine has left programStarting, for example because the robot
    // was lost, is ignored.
    if (robotStateMachine_.canFire(RobotEvent::onStartProgramSuccess))
        fireStateMachineEvent(RobotEvent::onStartProgramSuccess);
}

void RobotManager::jsControllerDoStopProgram(ProgramController*) { stopProgram(); }

void RobotManager::jsControllerDidStopProgram(ProgramController*) {
    // The runtime is still inside its own stop: it goes a turn later.
    stoppedController_ = std::move(jsController_);
    // The old runtime is kept alive by stoppedController_ until this runs, so its stop can return
    // into a living object.
    releaseStoppedController_.start(MainQueue::Duration::zero(), [this] { stoppedController_.reset(); });
    // The replacement is in place before any event is fired, so the actions run by the firing no
    // longer see the stopped runtime. Late console lines of the old one fail the comparison in
    // jsControllerDidWriteToConsole.
    jsController_ = makeController();
    // The stop ends in one of two events: onDisconnected if the robot was lost meanwhile,
    // didStopProgram if it is still there.
    if (!isRobotConnected()) {
        if (programDelegate_) programDelegate_->programDidStop();
        fireStateMachineEvent(RobotEvent::onDisconnected);
    } else {
        fireStateMachineEvent(RobotEvent::didStopProgram);
    }
}

void RobotManager::jsControllerDidReceiveProgramError(ProgramController*, const QString& message, std::int64_t errorCode,
                                                      std::int64_t lineNumber, std::int64_t columnNumber) {
    // The line and column travel in the error's userInfo, so they reach the screen with the error
    // through the exit actions.
    const Error error(errorDomain, static_cast<int>(errorCode), message, {},
                      {{programErrorLineKey, QVariant::fromValue(static_cast<qlonglong>(lineNumber))},
                       {programErrorColumnKey, QVariant::fromValue(static_cast<qlonglong>(columnNumber))}});
    // The state decides what the error means: a failed start is tried first, then an error of the
    // running program. If the machine accepts neither event, the error is dropped.
    if (robotStateMachine_.canFire(RobotEvent::onStartProgramFailed)) {
        fireStateMachineEvent(RobotEvent::onStartProgramFailed, error);
    } else if (robotStateMachine_.canFire(RobotEvent::onProgramError)) {
        fireStateMachineEvent(RobotEvent::onProgramError, error);
    }
}

void RobotManager::jsControllerDidStartLoadingMatrixAnimations(ProgramController*, std::uint64_t framesCount) {
    // A count is passed on only while a program is starting, when the screen is waiting for its
    // animations.
    if (robotStateMachine_.isInState(RobotState::programStarting) && programDelegate_)
        programDelegate_->programStartLoadingAnimationsWithFramesCount(framesCount);
}

// Only the runtime of the run the screen shows speaks to it: a stopped one's last lines are late.
void RobotManager::jsControllerDidWriteToConsole(ProgramController* controller, const ProgramConsoleLines& lines) {
    if (programDelegate_ && controller == jsController_.get()) programDelegate_->programDidWriteToConsole(lines);
}

// --- The robot for the running program ---

ProgramController* RobotManager::executingProgram() const {
    // The pointer is borrowed from jsController_ and must not be kept: a stop replaces the
    // runtime. Null means that a notice has no running program to go to.
    return jsController_ && isProgramExecuting() ? jsController_.get() : nullptr;
}

void RobotManager::collisionNoticed() {
    if (ProgramController* const program = executingProgram()) program->collisionDetected();
}

void RobotManager::gyroMaxNoticed() {
    if (ProgramController* const program = executingProgram()) program->gyroMaxReceived();
}

void RobotManager::playAnimationCompleteNoticed() {
    if (ProgramController* const program = executingProgram()) program->playAnimationComplete();
}

void RobotManager::infraredMessageNoticed(std::optional<std::int64_t> infraredCode) {
    ProgramController* const program = executingProgram();
    // A notice without a code is dropped, since the program could not tell which message it was.
    if (infraredCode && program) program->irMessageReceived(*infraredCode);
}

void RobotManager::matrixTextScrollingNoticed() {
    if (ProgramController* const program = executingProgram()) program->matrixTextComplete();
}

void RobotManager::batteryNoticedForProgram(int mappedState) {
    ProgramController* const program = executingProgram();
    // RobotBatteryStateKeep means that nothing has changed, so the program is not told. Any other
    // state is reduced to charging or not charging.
    if (mappedState != RobotBatteryStateKeep && program)
        program->batteryStateChanged(mappedState == RobotBatteryStateCharging);
}

void RobotManager::sensorDataReceived(const KDRSensorReadings& packet) {
    // Packets are not held back until the program executes, unlike the notices above, because the
    // first one may be what starts it. A runtime is made if there is none, and the packet is
    // dropped if none can be made.
    if (!jsController_) jsController_ = makeController();
    if (jsController_) jsController_->sensorDataReceived(packet);
}

void RobotManager::driveToDistanceComplete() {
    // As with the packets, the runtime is told whatever the machine's state.
    if (jsController_) jsController_->driveToDistanceComplete();
}

void RobotManager::rollForTimeComplete() {
    if (jsController_) jsController_->rollForTimeComplete();
}

void RobotManager::driveEndReached() {
    if (robot_) robot_->stopTemporospatialDrive();
}

void RobotManager::activeControlSystemReceived(std::optional<std::uint64_t> controllerId) {
    // With 15 the drive goes on, while any other number, say 3, ends it. An answer without a
    // number changes nothing.
    if (controllerId && *controllerId != kTemporospatialControlSystem && robot_)
        robot_->stopTemporospatialDriveDueToWrongControlSystem();
}

void RobotManager::sensitivityBasedCollisionDetectionConfigured(const RobotError& error) {
    // The notices are switched on only after the robot has accepted the configuration.
    if (!error && robot_) robot_->enableSensitivityBasedCollisionDetectionNotify();
}

// --- LED-matrix animations saved to the robot ---

void RobotManager::animationSetSaved(const RobotError& error) {
    // The state is read once, before the screen is told, so the screen's reaction cannot change
    // which branch is taken below.
    const bool inReady = robotStateMachine_.isInState(RobotState::ready);
    if (error) {
        if (programDelegate_) programDelegate_->programLoadingAnimationFailure(inReady);
        if (jsController_) {
            // The runtime gets the robot's own error code with a readable message, and can end the
            // start it was preparing.
            jsController_->receivedProgramError(
                Error(errorDomain, error->code, localized(QStringLiteral("Failed to save LED matrix animations"))));
        }
        return;
    }
    if (programDelegate_) programDelegate_->programLoadingAnimationSuccess(inReady);
    // In programStarting the saved set belongs to the program, so the runtime is told. In ready it
    // came from playLedMatrixAnimation, whose list holds one animation, hence index 0.
    if (robotStateMachine_.isInState(RobotState::programStarting)) {
        if (jsController_) jsController_->matrixAnimationsSaved();
    } else if (inReady && robot_) {
        robot_->playLedMatrixAnimation(0, true);
    }
}

void RobotManager::animationFrameSaved(std::uint64_t frameIndex, const RobotError& error) {
    const bool saving =
        robotStateMachine_.isInState(RobotState::programStarting) || robotStateMachine_.isInState(RobotState::ready);
    if (!saving || error) return;
    // The Kest's aim animation goes first; the screen counts only the frames it asked for.
    const std::uint64_t aimFrames = totalFramesCountForAnimations(kestAimAnimation_);
    // The numbers are unsigned, so a plain subtraction would wrap to a huge value during the aim
    // frames. With 4 aim frames, index 6 is shown as 2 and index 3 as 0.
    const std::uint64_t index = frameIndex > aimFrames ? frameIndex - aimFrames : 0;
    if (programDelegate_) programDelegate_->programIsLoadingAnimationWithFrameIndex(index);
}

}  // namespace kuldar
