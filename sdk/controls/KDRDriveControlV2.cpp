/*
 * Turns driving calls into drive commands and shows aiming on LEDs chosen by the toy's name.
 * Rolling, stopping and turning all use the drive-with-heading command, with a speed of 0 for the
 * last two. Aiming goes through a small table that gives each known model its mask, its number of
 * values and the ones to light. The toy is looked up again for each command, and a call has no
 * effect on the robot when the toy is gone or lacks the command.
 */
#include "sdk/controls/KDRDriveControlV2.h"

#include "sdk/commands/drive/KDRDriveCommands.h"
#include "sdk/commands/io/KDRIoLedCommands.h"
#include "sdk/controls/KDRControlCall.h"
#include "sdk/controls/KDRDriveHeading.h"

#include <cstddef>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace {

constexpr uint8_t kRawMotorOff = 0;
constexpr uint8_t kRawMotorForward = 1;
constexpr uint8_t kRawMotorReverse = 2;
constexpr uint8_t kReverseFlag = 1;

enum class MaskWidth { bits8, bits16, bits32 };

// The LEDs that show a model's aiming direction: the mask command of its width, the mask, how
// many values follow it and which of them light while aiming.
struct AimIndicator {
    MaskWidth width;
    uint32_t mask;
    std::size_t valueCount;
    // Positions in the value list, not LED bits. Each must be below valueCount, because
    // showAimIndicator indexes with them without a bounds check.
    std::vector<std::size_t> litValues;
};

// Matches on the start of the name, so whatever follows the prefix plays no part. In each entry
// valueCount equals the number of set bits in the mask: 0x0008 has one, 0x3F six and 0x3FFFFFFF
// thirty. A new entry has to keep that match. An unknown name gives no indicator.
std::optional<AimIndicator> aimIndicatorOf(const std::string& name)
{
    if (name.starts_with("JW")) {
        return AimIndicator{MaskWidth::bits16, 0x0008, 1, {0}};
    }
    if (name.starts_with("ZU")) {
        return AimIndicator{MaskWidth::bits16, 0x0001, 1, {0}};
    }
    if (name.starts_with("KS")) {
        return AimIndicator{MaskWidth::bits8, 0x3F, 6, {5}};
    }
    if (name.starts_with("NX")) {
        return AimIndicator{MaskWidth::bits32, 0x3FFFFFFF, 30, {26, 29}};
    }
    return std::nullopt;
}

uint8_t rawMotorModeOf(uint8_t mode)
{
    // Unknown modes turn the motor off instead of being held at the highest one: 3 becomes 0,
    // while 1 and 2 pass through.
    return (mode == kRawMotorForward || mode == kRawMotorReverse) ? mode : kRawMotorOff;
}

}  // namespace

std::shared_ptr<KDRDriveControlV2> KDRDriveControlV2::initWithToy(const std::shared_ptr<KDRToy>& toy)
{
    return std::make_shared<KDRDriveControlV2>(toy);
}

KDRDriveControlV2::KDRDriveControlV2(std::weak_ptr<KDRToy> toy) : toy_(std::move(toy)) {}

void KDRDriveControlV2::aimStart()
{
    // Set before the LEDs are tried, so a model without an indicator still counts as aiming.
    aiming_ = true;
    showAimIndicator(true);
}

void KDRDriveControlV2::aimStop()
{
    aiming_ = false;
    showAimIndicator(false);
    // Follows the end of aiming, so the yaw is reset at the direction the user has just set.
    resetHeading();
}

void KDRDriveControlV2::resetHeading()
{
    KDRControlCallPlain<KDRDriveResetYaw>(
        toy_, [](const KDRDriveResetYaw& command, uint8_t target) { command.resetYawWithTarget(target); });
}

void KDRDriveControlV2::rollStartWithHeading(uint16_t heading, uint8_t speed)
{
    KDRControlCallPlain<KDRDriveDriveWithHeading>(toy_, [&](const KDRDriveDriveWithHeading& command, uint8_t target) {
        command.driveWithHeadingWithSpeed(speed, KDRDriveHeading::forward(heading), 0, target);
    });
}

void KDRDriveControlV2::rollReverseStartWithHeading(uint16_t heading, uint8_t speed)
{
    KDRControlCallPlain<KDRDriveDriveWithHeading>(toy_, [&](const KDRDriveDriveWithHeading& command, uint8_t target) {
        command.driveWithHeadingWithSpeed(speed, KDRDriveHeading::reverse(heading), kReverseFlag, target);
    });
}

void KDRDriveControlV2::rollStopWithHeading(uint16_t heading)
{
    // Stopping sends the same command as setHeading, speed 0 with the given heading, so a stop
    // with a new heading also asks for that heading.
    rollStartWithHeading(heading, 0);
}

void KDRDriveControlV2::setHeading(uint16_t heading)
{
    rollStartWithHeading(heading, 0);
}

void KDRDriveControlV2::setRawMotorsWithLeftMode(uint8_t leftMode, uint8_t leftSpeed, uint8_t rightMode,
                                                 uint8_t rightSpeed)
{
    KDRControlCallPlain<KDRDriveSetRawMotors>(toy_, [&](const KDRDriveSetRawMotors& command, uint8_t target) {
        command.setRawMotorsWithLeftMode(rawMotorModeOf(leftMode), leftSpeed, rawMotorModeOf(rightMode), rightSpeed,
                                         target);
    });
}

void KDRDriveControlV2::setStabilizationEnabled(bool enabled)
{
    KDRControlCallPlain<KDRDriveSetStabilization>(toy_, [&](const KDRDriveSetStabilization& command, uint8_t target) {
        command.setStabilizationWithIndex(enabled ? 1 : 0, target);
    });
}

void KDRDriveControlV2::showAimIndicator(bool lit) const
{
    // Locked once for the whole method, because the same toy supplies the name and receives the
    // command.
    const auto toy = toy_.lock();
    if (!toy) {
        return;
    }
    const auto indicator = aimIndicatorOf(toy->name());
    if (!indicator) {
        return;
    }
    // Every value starts at 0 and the whole mask is sent, so LEDs in the mask that are not lit are
    // switched off. For the 30-value model, aiming sends 255 at positions 26 and 29 and 0 at the
    // other 28; ending it sends 30 zeros.
    std::vector<uint8_t> values(indicator->valueCount, 0);
    if (lit) {
        for (const auto position : indicator->litValues) {
            values[position] = 255;
        }
    }
    const uint32_t mask = indicator->mask;
    // The width picks the command, and the casts below lose nothing as long as a table entry's
    // mask fits its stated width.
    switch (indicator->width) {
    case MaskWidth::bits8:
        KDRToyCallPlain<KDRIoSetAllLedsWith8BitMask>(*toy, [&](const auto& command, uint8_t target) {
            command.setAllLedsWith8BitMaskWithLedGroup(static_cast<uint16_t>(mask), values, target);
        });
        break;
    case MaskWidth::bits16:
        KDRToyCallPlain<KDRIoSetAllLedsWith16BitMask>(*toy, [&](const auto& command, uint8_t target) {
            command.setAllLedsWith16BitMaskWithLedGroup(static_cast<uint16_t>(mask), values, target);
        });
        break;
    case MaskWidth::bits32:
        KDRToyCallPlain<KDRIoSetAllLedsWith32BitMask>(*toy, [&](const auto& command, uint8_t target) {
            command.setAllLedsWith32BitMaskWithLedGroup(mask, values, target);
        });
        break;
    }
}
