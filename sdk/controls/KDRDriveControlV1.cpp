/*
 * Turns driving calls into commands of the version 1 robot device. Starting, stopping and turning
 * all meet in roll, which differs only in speed, state and reverse flag; the other calls send a
 * command of their own. Commands go through the weakly held toy and are dropped when it is gone or
 * does not offer them. The aiming flag is local state and is never read back from the robot.
 */
#include "sdk/controls/KDRDriveControlV1.h"

#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/controls/KDRControlCall.h"
#include "sdk/controls/KDRDriveHeading.h"

#include <algorithm>
#include <utility>

namespace {

// The roll command's states.
constexpr uint8_t kRollStop = 0;
constexpr uint8_t kRollGo = 1;
constexpr uint8_t kRollTurnOnly = 2;
constexpr uint8_t kHighestMotorMode = 4;

}  // namespace

std::shared_ptr<KDRDriveControlV1> KDRDriveControlV1::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    return std::make_shared<KDRDriveControlV1>(toy);
}

KDRDriveControlV1::KDRDriveControlV1(std::weak_ptr<KDRToy> toy) : toy_(std::move(toy)) {}

void KDRDriveControlV1::aimStart()
{
    // Set whether or not the LED command can be sent, so isAiming reflects the calls made and not
    // the robot's state.
    aiming_ = true;
    setBackLedBrightness(255);
}

void KDRDriveControlV1::aimStop()
{
    aiming_ = false;
    setBackLedBrightness(0);
    // Sent last, once the user has finished turning the robot, so that the direction it faces now
    // is the one that becomes 0.
    resetHeading();
}

void KDRDriveControlV1::resetHeading()
{
    // This command redefines which way is 0; it does not turn the robot. The method setHeading
    // below turns it, and does so through roll.
    KDRControlCallPlain<KDRKuldarSetHeading>(
        toy_, [](const KDRKuldarSetHeading& command, uint8_t target) { command.setHeadingWithHeading(0, target); });
}

void KDRDriveControlV1::rollStartWithHeading(uint16_t heading, uint8_t speed)
{
    roll(speed, KDRDriveHeading::forward(heading), kRollGo, 0);
}

void KDRDriveControlV1::rollReverseStartWithHeading(uint16_t heading, uint8_t speed)
{
    // Reversing takes both the heading from KDRDriveHeading::reverse and flag 1; the speed is
    // passed on unchanged.
    roll(speed, KDRDriveHeading::reverse(heading), kRollGo, 1);
}

// Stopping and turning in place keep the heading as given: the robot wraps it itself.
void KDRDriveControlV1::rollStopWithHeading(uint16_t heading)
{
    roll(0, heading, kRollStop, 0);
}

void KDRDriveControlV1::setHeading(uint16_t heading)
{
    // Speed is 0 as in a stop, so the state alone tells the robot to turn to the heading.
    roll(0, heading, kRollTurnOnly, 0);
}

void KDRDriveControlV1::setRawMotorsWithLeftMode(uint8_t leftMode, uint8_t leftSpeed, uint8_t rightMode,
                                                 uint8_t rightSpeed)
{
    KDRControlCallPlain<KDRKuldarSetRawMotors>(toy_, [&](const KDRKuldarSetRawMotors& command, uint8_t target) {
        // Each mode is limited on its own: 7 and 2 go out as 4 and 2, and the speeds are
        // untouched.
        command.setRawMotorsWithLeftMode(std::min(leftMode, kHighestMotorMode), leftSpeed,
                                         std::min(rightMode, kHighestMotorMode), rightSpeed, target);
    });
}

void KDRDriveControlV1::setStabilizationEnabled(bool enabled)
{
    KDRControlCallPlain<KDRKuldarSetStabilization>(
        toy_, [&](const KDRKuldarSetStabilization& command, uint8_t target) {
            command.setStabilizationWithIsEnabled(enabled, target);
        });
}

void KDRDriveControlV1::setBackLedBrightness(uint8_t brightness) const
{
    KDRControlCallPlain<KDRKuldarSetBackLedBrightness>(
        toy_, [&](const KDRKuldarSetBackLedBrightness& command, uint8_t target) {
            command.setBackLedBrightnessWithBrightness(brightness, target);
        });
}

void KDRDriveControlV1::roll(uint8_t speed, uint16_t heading, uint8_t state, uint8_t reverseFlag) const
{
    KDRControlCallPlain<KDRKuldarRoll>(toy_, [&](const KDRKuldarRoll& command, uint8_t target) {
        // The command declares the heading signed; its two bytes are the same.
        command.rollWithVelocity(speed, static_cast<int16_t>(heading), state, reverseFlag, target);
    });
}
