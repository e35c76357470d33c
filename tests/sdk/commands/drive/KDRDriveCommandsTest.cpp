// The drive device's commands: their byte examples, sent through a toy to a simulated robot and
// answered through the toy layer.
#include "sdk/commands/drive/KDRDriveCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Pins down the wire format of the drive commands from both sides: the payload a method call must
// produce, and what a listener must get from a payload the robot returns. One table holds the
// cases and one loop runs them against a single rig, so a new case needs only a new entry. Entries
// built with sent pair a call with its bytes and, where given, a target; heard pairs a reply with
// its decoded values; dropped holds replies too short to decode; acknowledged covers replies with
// no decoded values to compare.
TEST(KDRDriveCommands, ByteExamples)
{
    // Integers go out high byte first and floats as big-endian IEEE 754: heading 359 is 0x0167, so
    // 01 67, and 1.5 is 3F C0 00 00. One-byte fields keep only the low byte of a wider argument,
    // so left mode 257 (0x101) goes out as 01. Signed values are two's complement in the width of
    // their field: yaw -90 takes two bytes, FF A6, while tank velocity -1 takes one, FF. An empty
    // parameter list adds nothing after the two leading bytes 02 01.
    const std::vector<KDRCommandExample> examples{
        sent<KDRDriveSetRawMotors>("raw motors, left mode 257",
                                   [](auto& c) { c.setRawMotorsWithLeftMode(257, 10, 2, 200); }, {0x01, 0x0A, 0x02, 0xC8}),
        sent<KDRDriveResetYaw>("reset yaw", [](auto& c) { c.resetYaw(); }, {}),
        sent<KDRDriveResetYaw>("reset yaw on the second processor", [](auto& c) { c.resetYawWithTarget(0x12); }, {},
                               0x12),
        sent<KDRDriveDriveWithHeading>("drive backwards",
                                       [](auto& c) { c.driveWithHeadingWithSpeed(255, 359, 1); },
                                       {0xFF, 0x01, 0x67, 0x01}),
        sent<KDRDriveDriveWithHeading>("drive backwards on the second processor",
                                       [](auto& c) { c.driveWithHeadingWithSpeed(255, 359, 1, 0x12); },
                                       {0xFF, 0x01, 0x67, 0x01}, 0x12),
        sent<KDRDriveGenericRawMotor>("generic raw motor", [](auto& c) { c.genericRawMotorWithIndex(0x101, 0x1FF, 9); },
                                      {0x01, 0xFF, 0x09}),
        sent<KDRDriveSetStabilization>("stabilization", [](auto& c) { c.setStabilizationWithIndex(0x1FF); }, {0xFF}),
        sent<KDRDriveSetDefaultControlSystemForType>(
            "default control system", [](auto& c) { c.setDefaultControlSystemForTypeWithControlSystemType(3, 0x104); },
            {0x03, 0x04}),
        sent<KDRDriveSetComponentParameters>("component parameters",
                                             [](auto& c) { c.setComponentParametersWithControllerId(2, 1, {1.5F, -2.5F}); },
                                             {0x02, 0x01, 0x3F, 0xC0, 0x00, 0x00, 0xC0, 0x20, 0x00, 0x00}),
        sent<KDRDriveSetComponentParameters>("no component parameters",
                                             [](auto& c) { c.setComponentParametersWithControllerId(2, 1, {}); },
                                             {0x02, 0x01}),
        sent<KDRDriveGetComponentParameters>("get component parameters",
                                             [](auto& c) { c.getComponentParametersWithControllerId(2, 1); }, {0x02, 0x01}),
        sent<KDRDriveSetCustomControlSystemTimeout>(
            "custom controller time-out", [](auto& c) { c.setCustomControlSystemTimeoutWithCommandTimeout(0x1234); },
            {0x12, 0x34}),
        sent<KDRDriveEnableMotorStallNotify>("stall reports on",
                                             [](auto& c) { c.enableMotorStallNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRDriveMotorStallNotify>("the stall message's own id", [](auto& c) { c.motorStallNotify(); }, {}),
        sent<KDRDriveEnableMotorFaultNotify>("fault reports off",
                                             [](auto& c) { c.enableMotorFaultNotifyWithIsEnabled(false); }, {0x00}),
        sent<KDRDriveGetMotorFaultState>("fault state", [](auto& c) { c.getMotorFaultState(); }, {}),
        sent<KDRDriveDriveTankNormalized>("tank", [](auto& c) { c.driveTankNormalizedWithLeftVelocity(-1, 127); },
                                          {0xFF, 0x7F}),
        sent<KDRDriveDriveRcNormalized>("remote control",
                                        [](auto& c) { c.driveRcNormalizedWithYawAngularVelocity(-128, 64, 1); },
                                        {0x80, 0x40, 0x01}),
        sent<KDRDriveDriveToPositionNormalized>(
            "drive to position", [](auto& c) { c.driveToPositionNormalizedWithYawAngle(-90, 1.0F, 0.5F, 64, 0); },
            {0xFF, 0xA6, 0x3F, 0x80, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x00}),
        sent<KDRDriveSetDriveTargetSlewParameters>(
            "slew parameters", [](auto& c) { c.setDriveTargetSlewParametersWithA(1.0F, -2.0F, 0.5F, 4.0F, 0x102); },
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x80, 0x00, 0x00, 0x02}),
        sent<KDRDriveStopWithCustomDeceleration>(
            "custom stop", [](auto& c) { c.stopWithCustomDecelerationWithDecelerationRate(1.0F); },
            {0x3F, 0x80, 0x00, 0x00}),
        sent<KDRDriveStopWithDefaultDeceleration>("default stop", [](auto& c) { c.stopWithDefaultDeceleration(); }, {}),
        sent<KDRDriveDriveDistanceAtYawNormalized>(
            "distance drive", [](auto& c) { c.driveDistanceAtYawNormalizedWithYaw(-2, -5, 2.0F); },
            {0xFF, 0xFE, 0xFB, 0x40, 0x00, 0x00, 0x00}),
        sent<KDRDriveDriveTimeAtYawNormalized>("timed drive",
                                               [](auto& c) { c.driveTimeAtYawNormalizedWithYaw(270, 100, 0.5F); },
                                               {0x01, 0x0E, 0x64, 0x3F, 0x00, 0x00, 0x00}),

        heard<KDRDriveGetComponentParameters>(
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00}, {{1.0F, -2.0F, 0.5F}}),
        heard<KDRDriveGetComponentParameters>({0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00}, {{1.0F}}),
        dropped<KDRDriveGetComponentParameters>({}),
        heard<KDRDriveGetDriveTargetSlewParameters>(
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x80, 0x00, 0x00, 0x02, 0x99},
            {1.0F, -2.0F, 0.5F, 4.0F, 2}),
        dropped<KDRDriveGetDriveTargetSlewParameters>(
            {0x3F, 0x80, 0x00, 0x00, 0xC0, 0x00, 0x00, 0x00, 0x3F, 0x00, 0x00, 0x00, 0x40, 0x80, 0x00, 0x00}),
        heard<KDRDriveMotorStallNotify>({0x01, 0x01}, {1, true}),
        heard<KDRDriveMotorStallNotify>({0x00, 0x00}, {0, false}),
        dropped<KDRDriveMotorStallNotify>({0x01}),
        heard<KDRDriveMotorFaultNotify>({0x02}, {true}),
        dropped<KDRDriveMotorFaultNotify>({}),
        heard<KDRDriveGetMotorFaultState>({0x00}, {false}),
        dropped<KDRDriveGetMotorFaultState>({}),
        heard<KDRDriveGetActiveControlSystemId>({0xFE}, {254}),
        dropped<KDRDriveGetActiveControlSystemId>({}),
        heard<KDRDriveXyPositionDriveResultNotify>({0x01}, {true}),
        dropped<KDRDriveXyPositionDriveResultNotify>({}),
        heard<KDRDriveReachedEndDriveForTimeAsync>({0x00}, {false}),
        dropped<KDRDriveReachedEndDriveForTimeAsync>({}),
        heard<KDRDriveReachedEndDriveToDistanceAsync>({0x01}, {true}),
        dropped<KDRDriveReachedEndDriveToDistanceAsync>({}),
        acknowledged<KDRDriveDriveWithHeading>({}),
        acknowledged<KDRDriveResetYaw>({0x05, 0x06}),
        acknowledged<KDRDriveRobotHasStoppedNotify>({}),
        acknowledged<KDRDriveRobotHasStoppedNotify>({0x01}),
    };
    // Built once and shared by the whole table, so each example starts from whatever the ones
    // before it left in the robot and the toy. An entry should therefore not count on a fresh
    // robot: the drives near the top have already been sent when the reply cases run.
    KDRCommandRig rig;
    // Table order is run order, calls first and replies after them. The replies test where
    // decoding stops: twelve bytes of component parameters give three floats, six give one and
    // leave two bytes unused, and an empty payload is dropped. Slew parameters need 17 bytes, four
    // floats and one byte, so 16 are dropped and an eighteenth, 99, is ignored.
    for (const auto& example : examples) {
        // A stall message needs both its bytes: 01 01 is heard as 1 and true, but 01 alone is
        // dropped. A flag byte need not be 1 to be true, as the fault message 02 shows, and the
        // control system id is unsigned, so FE reads as 254 and not -2.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
