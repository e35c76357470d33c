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

constexpr std::uint8_t kReverseMotorMode = 2;
constexpr std::int64_t kHighestTankSpeed = 127;
// The remote-control drive's flags: the linear velocity is normalized.
constexpr std::uint8_t kRcDriveFlags = 1;

// The drive control, which every model has; none without a toy.
std::shared_ptr<KDRDriveControlProtocol> driveControlOf(const std::shared_ptr<KDRToy>& toy)
{
    auto* const drive = gate::controls<KDRToyHasDriveControlProtocol>(toy);
    return drive ? drive->getDriveControl() : nullptr;
}

}  // namespace

void KuldarQuevToy::aimStart(const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->aimStart();
    setAimLights();
}

void KuldarQuevToy::aimStop(const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->aimStop();
    turnOnLights();
}

void KuldarQuevToy::rollStart(std::int64_t heading, std::int64_t speed, bool reverse,
                              const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    if (reverse) {
        drive->rollReverseStartWithHeading(normalizedHeading(heading), gate::cutTo8(speed));
    } else {
        drive->rollStartWithHeading(normalizedHeading(heading), gate::cutTo8(speed));
    }
}

void KuldarQuevToy::rollStart(std::int64_t heading, std::int64_t speed, float time,
                              const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRDriveDriveTimeAtYawNormalized>(toy_, [&](const auto& command, uint8_t target) {
        command.driveTimeAtYawNormalizedWithYaw(gate::cutToSigned16(normalizedHeading(heading)),
                                                gate::cutToSigned8(speed), time, target);
    });
    if (!sent) {
        gate::unsupported(unsupported);
        return;
    }
    startControlSystemWatch();
}

void KuldarQuevToy::driveStart(std::int64_t heading, std::int64_t speed, double distance,
                               const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRDriveDriveDistanceAtYawNormalized>(toy_, [&](const auto& command, uint8_t target) {
        command.driveDistanceAtYawNormalizedWithYaw(gate::cutToSigned16(normalizedHeading(heading)),
                                                    gate::cutToSigned8(speed), static_cast<float>(distance), target);
    });
    if (!sent) {
        gate::unsupported(unsupported);
        return;
    }
    startControlSystemWatch();
}

void KuldarQuevToy::rollStop(std::int64_t heading, const UnsupportedCallback& unsupported)
{
    if (gate::send<KDRDriveStopWithDefaultDeceleration>(toy_, [](const auto& command, uint8_t target) {
            command.stopWithDefaultDecelerationWithTarget(target);
        })) {
        return;
    }
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->rollStopWithHeading(normalizedHeading(heading));
}

void KuldarQuevToy::resetHeading(const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->resetHeading();
}

void KuldarQuevToy::setHeading(std::int64_t heading, const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->setHeading(normalizedHeading(heading));
}

void KuldarQuevToy::setStabilization(bool on, const UnsupportedCallback& unsupported)
{
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->setStabilizationEnabled(on);
}

void KuldarQuevToy::setRawMotor(std::uint8_t leftMode, std::int64_t leftSpeed, std::uint8_t rightMode,
                                std::int64_t rightSpeed, const UnsupportedCallback& unsupported)
{
    if (gate::send<KDRDriveDriveTankNormalized>(toy_, [&](const auto& command, uint8_t target) {
            const auto left = tankSpeedFromRawMotor(leftSpeed, leftMode);
            const auto right = tankSpeedFromRawMotor(rightSpeed, rightMode);
            command.driveTankNormalizedWithLeftVelocity(gate::cutToSigned8(left), gate::cutToSigned8(right), target);
        })) {
        return;
    }
    const auto drive = driveControlOf(toy_);
    if (!drive) {
        gate::unsupported(unsupported);
        return;
    }
    drive->setRawMotorsWithLeftMode(leftMode, gate::cutTo8(leftSpeed), rightMode, gate::cutTo8(rightSpeed));
}

// No lower bound: a negative speed stays as negative as it is.
std::int64_t KuldarQuevToy::tankSpeedFromRawMotor(std::int64_t speed, std::uint8_t mode)
{
    const auto half = std::min(static_cast<std::int64_t>(static_cast<double>(speed) * 0.5), kHighestTankSpeed);
    return mode == kReverseMotorMode ? -half : half;
}

void KuldarQuevToy::setRcDriveSpeedAndRotation(std::int64_t speed, std::int64_t rotationRate,
                                               const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRDriveDriveRcNormalized>(toy_, [&](const auto& command, uint8_t target) {
        command.driveRcNormalizedWithYawAngularVelocity(gate::cutToSigned8(rotationRate), gate::cutToSigned8(speed),
                                                        kRcDriveFlags, target);
    });
    if (!sent) gate::unsupported(unsupported);
}

void KuldarQuevToy::setDriveTargetSlewParameters(double a, double b, double c, double linearAcceleration,
                                                 std::uint64_t linearVelocitySlewMethod,
                                                 const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRDriveSetDriveTargetSlewParameters>(toy_, [&](const auto& command, uint8_t target) {
        command.setDriveTargetSlewParametersWithA(static_cast<float>(a), static_cast<float>(b), static_cast<float>(c),
                                                  static_cast<float>(linearAcceleration), linearVelocitySlewMethod,
                                                  target);
    });
    if (!sent) gate::unsupported(unsupported);
}

void KuldarQuevToy::stopWithCustomDeceleration(double rate, const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRDriveStopWithCustomDeceleration>(toy_, [&](const auto& command, uint8_t target) {
        command.stopWithCustomDecelerationWithDecelerationRate(static_cast<float>(rate), target);
    });
    if (!sent) gate::unsupported(unsupported);
}

void KuldarQuevToy::setHeadRotation(std::int64_t degrees, const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRAnimatronicSetHeadPosition>(toy_, [&](const auto& command, uint8_t target) {
        command.setHeadPositionWithHeadPosition(static_cast<float>(degrees), target);
    });
    if (!sent) gate::unsupported(unsupported);
}

void KuldarQuevToy::setShoulderMode(std::uint64_t legActionId, const UnsupportedCallback& unsupported)
{
    const bool sent = gate::send<KDRAnimatronicPerformLegAction>(toy_, [&](const auto& command, uint8_t target) {
        command.performLegActionWithActionId(legActionId, target);
    });
    if (!sent) gate::unsupported(unsupported);
}

// A new drive replaces the poll of the one before and keeps the flag: a drive that follows
// another may be ended by the first answer after it.
void KuldarQuevToy::startControlSystemWatch()
{
    cancelActiveControlSystemPollTimer();
    activeControlSystemPollTimer_.start(controlSystemPollInterval, [this] { activeControlSystemPollTimerFired(); });
}

// Repeats until the drive ends, whether or not the toy can be asked.
void KuldarQuevToy::activeControlSystemPollTimerFired()
{
    activeControlSystemPollTimer_.start(controlSystemPollInterval, [this] { activeControlSystemPollTimerFired(); });
    if (gate::send<KDRDriveGetActiveControlSystemId>(toy_, [](const auto& command, uint8_t target) {
            command.getActiveControlSystemIdWithTarget(target);
        })) {
        canConsiderDrivingStoppedDueToWrongControlSystem_ = true;
    }
}

void KuldarQuevToy::cancelActiveControlSystemPollTimer() { activeControlSystemPollTimer_.stop(); }

void KuldarQuevToy::stopTemporospatialDrive()
{
    cancelActiveControlSystemPollTimer();
    canConsiderDrivingStoppedDueToWrongControlSystem_ = false;
    owner_.driveToDistanceComplete();
    owner_.rollForTimeComplete();
}

void KuldarQuevToy::stopTemporospatialDriveDueToWrongControlSystem()
{
    if (canConsiderDrivingStoppedDueToWrongControlSystem_) stopTemporospatialDrive();
}

}  // namespace kuldar
