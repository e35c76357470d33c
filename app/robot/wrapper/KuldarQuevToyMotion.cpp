// The motion operations of the wrapper: aiming, rolling, the rover's timed and distance drives
// with their control-system watch, stopping, heading, raw motors (tank drive where the robot has
// it), the rover's remote-control drive, slew and deceleration, the M4 droids' head and legs.
#include "app/robot/wrapper/KuldarQuevToy.h"
#include "app/robot/wrapper/KuldarQuevToyGate.h"
#include "app/robot/wrapper/KuldarQuevToyOwner.h"
#include "app/robot/wrapper/NormalizedHeading.h"
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"
#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/core/KDRToyHasDriveControlProtocol.h"

#include <algorithm>

namespace kuldar {

namespace {

// The one mode that tankSpeedFromRawMotor treats as backwards; any other mode value counts as
// forwards there.
constexpr std::uint8_t kReverseMotorMode = 2;
// The largest value a signed byte can hold, so a speed capped here still fits when setRawMotor
// narrows it.
constexpr std::int64_t kHighestTankSpeed = 127;
// The remote-control drive's flags: the linear velocity is normalized.
constexpr std::uint8_t kRcDriveFlags = 1;

// The drive control, which every model has; none without a toy.
std::shared_ptr<KDRDriveControlProtocol> driveControlOf(const std::shared_ptr<KDRToy>& toy)
{
    // A null result becomes an empty pointer, so onDriveControl has a single condition to test for
    // both a missing protocol and a missing control.
    auto* const drive = gate::controls<KDRToyHasDriveControlProtocol>(toy);
    return drive ? drive->getDriveControl() : nullptr;
}

// Calls call(drive control), or the caller's callback when there is none. True when it called.
template <class Call>
bool onDriveControl(const std::shared_ptr<KDRToy>& toy, const KuldarQuevToy::UnsupportedCallback& unsupported,
                    Call&& call)
{
    // The local shared pointer keeps the control alive until the call has returned.
    const auto drive = driveControlOf(toy);
    if (!drive) {
        gate::unsupported(unsupported);
        return false;
    }
    call(*drive);
    // True means the call was made, not that the robot carried it out.
    return true;
}

}  // namespace

void KuldarQuevToy::aimStart(const UnsupportedCallback& unsupported)
{
    // The lights change only when the drive control was there to start aiming. Otherwise the
    // caller's callback is the sole effect, and the lights stay as they were.
    if (onDriveControl(toy_, unsupported, [](auto& drive) { drive.aimStart(); })) setAimLights();
}

void KuldarQuevToy::aimStop(const UnsupportedCallback& unsupported)
{
    // Counterpart of aimStart: the lights that setAimLights changed are handed back through
    // turnOnLights, again only if the call was made.
    if (onDriveControl(toy_, unsupported, [](auto& drive) { drive.aimStop(); })) turnOnLights();
}

void KuldarQuevToy::rollStart(std::int64_t heading, std::int64_t speed, bool reverse,
                              const UnsupportedCallback& unsupported)
{
    onDriveControl(toy_, unsupported, [&](auto& drive) {
        // Direction is chosen by the method called, not by the sign of the speed, and the heading
        // is the same in both branches.
        if (reverse) {
            drive.rollReverseStartWithHeading(normalizedHeading(heading), gate::cutTo8(speed));
        } else {
            drive.rollStartWithHeading(normalizedHeading(heading), gate::cutTo8(speed));
        }
    });
}

// Differs from the roll above by the type of the third argument: a bool selects the open-ended
// roll, a float the timed one. An int or a double there fits both equally well and does not
// compile, so write 2.0f rather than 2.
void KuldarQuevToy::rollStart(std::int64_t heading, std::int64_t speed, float time,
                              const UnsupportedCallback& unsupported)
{
    // Uses send instead of sendOr because the result is needed: the watch may start only for a
    // drive that was really sent, or a poll would run with no drive to end.
    const bool sent = gate::send<KDRDriveDriveTimeAtYawNormalized>(toy_, [&](const auto& command, uint8_t target) {
        command.driveTimeAtYawNormalizedWithYaw(gate::cutToSigned16(normalizedHeading(heading)),
                                                gate::cutToSigned8(speed), time, target);
    });
    if (sent) {
        startControlSystemWatch();
    } else {
        gate::unsupported(unsupported);
    }
}

void KuldarQuevToy::driveStart(std::int64_t heading, std::int64_t speed, double distance,
                               const UnsupportedCallback& unsupported)
{
    // Works like the timed roll, with a distance in place of the time. The same watch serves both,
    // as only one drive is followed at a time.
    const bool sent = gate::send<KDRDriveDriveDistanceAtYawNormalized>(toy_, [&](const auto& command, uint8_t target) {
        command.driveDistanceAtYawNormalizedWithYaw(gate::cutToSigned16(normalizedHeading(heading)),
                                                    gate::cutToSigned8(speed), static_cast<float>(distance), target);
    });
    if (sent) {
        startControlSystemWatch();
    } else {
        gate::unsupported(unsupported);
    }
}

void KuldarQuevToy::rollStop(std::int64_t heading, const UnsupportedCallback& unsupported)
{
    // Where the robot has the stop command, that alone is sent and the heading goes unused. The
    // heading matters only in the fallback through the drive control.
    if (gate::send<KDRDriveStopWithDefaultDeceleration>(toy_, [](const auto& command, uint8_t target) {
            command.stopWithDefaultDecelerationWithTarget(target);
        })) {
        return;
    }
    onDriveControl(toy_, unsupported, [&](auto& drive) { drive.rollStopWithHeading(normalizedHeading(heading)); });
}

void KuldarQuevToy::resetHeading(const UnsupportedCallback& unsupported)
{
    onDriveControl(toy_, unsupported, [](auto& drive) { drive.resetHeading(); });
}

void KuldarQuevToy::setHeading(std::int64_t heading, const UnsupportedCallback& unsupported)
{
    onDriveControl(toy_, unsupported, [&](auto& drive) { drive.setHeading(normalizedHeading(heading)); });
}

void KuldarQuevToy::setStabilization(bool on, const UnsupportedCallback& unsupported)
{
    onDriveControl(toy_, unsupported, [&](auto& drive) { drive.setStabilizationEnabled(on); });
}

void KuldarQuevToy::setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode,
                                std::int64_t rightSpeed, const UnsupportedCallback& unsupported)
{
    // Robots with tank drive get one signed speed per side, so mode and speed have to be merged
    // first. This is tried before the drive control because the raw motor call below would
    // otherwise be used for them too.
    if (gate::send<KDRDriveDriveTankNormalized>(toy_, [&](const auto& command, uint8_t target) {
            const auto left = tankSpeedFromRawMotor(leftSpeed, leftMode);
            const auto right = tankSpeedFromRawMotor(rightSpeed, rightMode);
            command.driveTankNormalizedWithLeftVelocity(gate::cutToSigned8(left), gate::cutToSigned8(right), target);
        })) {
        return;
    }
    // Here the modes and speeds go out as separate values, and the speeds are not halved.
    onDriveControl(toy_, unsupported, [&](auto& drive) {
        drive.setRawMotorsWithLeftMode(leftMode, gate::cutTo8(leftSpeed), rightMode, gate::cutTo8(rightSpeed));
    });
}

// No lower bound: a negative speed stays as negative as it is.
std::int64_t KuldarQuevToy::tankSpeedFromRawMotor(std::int64_t speed, std::uint8_t mode)
{
    // Halving maps the raw range 0 to 255 onto 0 to 127: 255 gives 127.5, cut to 127, and 100
    // gives 50. A larger input such as 300 gives 150 and is capped at 127. The cap comes before
    // the sign, so reverse at 255 gives -127.
    const auto half = std::min(static_cast<std::int64_t>(static_cast<double>(speed) * 0.5), kHighestTankSpeed);
    return mode == kReverseMotorMode ? -half : half;
}

void KuldarQuevToy::setRcDriveSpeedAndRotation(std::int64_t speed, std::int64_t rotationRate,
                                               const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRDriveDriveRcNormalized>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        // The command wants the rotation rate first and the speed second, the opposite of this
        // method's parameters. Both are signed bytes, so a swap would go unnoticed by the
        // compiler.
        command.driveRcNormalizedWithYawAngularVelocity(gate::cutToSigned8(rotationRate), gate::cutToSigned8(speed),
                                                        kRcDriveFlags, target);
    });
}

void KuldarQuevToy::setDriveTargetSlewParameters(double a, double b, double c, double linearAcceleration,
                                                 std::uint64_t linearVelocitySlewMethod,
                                                 const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRDriveSetDriveTargetSlewParameters>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        // The four doubles lose precision in the change to float; the slew method is passed on at
        // full width.
        command.setDriveTargetSlewParametersWithA(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                                                  static_cast<float>(linearAcceleration), linearVelocitySlewMethod,
                                                  target);
    });
}

void KuldarQuevToy::stopWithCustomDeceleration(double rate, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRDriveStopWithCustomDeceleration>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.stopWithCustomDecelerationWithDecelerationRate(static_cast<float>(rate), target);
    });
}

void KuldarQuevToy::setHeadRotation(std::int64_t degrees, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRAnimatronicSetHeadPosition>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        // Whole degrees become a float without any limit being applied here.
        command.setHeadPositionWithHeadPosition(static_cast<float>(degrees), target);
    });
}

void KuldarQuevToy::setShoulderMode(std::uint64_t legActionId, const UnsupportedCallback& unsupported)
{
    gate::sendOr<KDRAnimatronicPerformLegAction>(unsupported, toy_, [&](const auto& command, uint8_t target) {
        command.performLegActionWithActionId(legActionId, target);
    });
}

// A new drive replaces the poll of the one before and keeps the flag: a drive that follows
// another may be ended by the first answer after it.
void KuldarQuevToy::startControlSystemWatch()
{
    cancelActiveControlSystemPollTimer();
    // The first question goes out one interval after the drive starts, not at once. The callback
    // holds a plain this pointer, so the timer must not outlive the wrapper.
    activeControlSystemPollTimer_.start(controlSystemPollInterval, [this] { activeControlSystemPollTimerFired(); });
}

// Repeats until the drive ends, whether or not the toy can be asked.
void KuldarQuevToy::activeControlSystemPollTimerFired()
{
    // The timer is set again before the question is sent, so a toy that cannot be asked does not
    // break the chain.
    activeControlSystemPollTimer_.start(controlSystemPollInterval, [this] { activeControlSystemPollTimerFired(); });
    if (gate::send<KDRDriveGetActiveControlSystemId>(toy_, [](const auto& command, uint8_t target) {
            command.getActiveControlSystemIdWithTarget(target);
        })) {
        // Set only once a question has gone out. Until then
        // stopTemporospatialDriveDueToWrongControlSystem does nothing, so a report arriving
        // between the start of a first drive and its first poll cannot end it.
        canConsiderDrivingStoppedDueToWrongControlSystem_ = true;
    }
}

// Stops the timer alone and leaves the flag untouched, which startControlSystemWatch relies on.
void KuldarQuevToy::cancelActiveControlSystemPollTimer() { activeControlSystemPollTimer_.stop(); }

void KuldarQuevToy::stopTemporospatialDrive()
{
    // Timer and flag are cleared before the owner is told. If the owner starts a new drive from
    // one of these calls, clearing afterwards would cancel that drive's poll.
    cancelActiveControlSystemPollTimer();
    canConsiderDrivingStoppedDueToWrongControlSystem_ = false;
    owner_.driveToDistanceComplete();
    owner_.rollForTimeComplete();
}

void KuldarQuevToy::stopTemporospatialDriveDueToWrongControlSystem()
{
    // Ending the drive clears the flag, so a second report of a wrong control system is ignored
    // until another question has been sent.
    if (canConsiderDrivingStoppedDueToWrongControlSystem_) stopTemporospatialDrive();
}

}  // namespace kuldar
