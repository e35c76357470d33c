// The power device's commands: their byte examples, sent through a toy to a simulated robot and
// answered through the toy layer.
#include "sdk/commands/power/KDRPowerCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks the power commands byte by byte from one table of examples. The sent rows pair a method
// call with the payload it must produce and, in some rows, the processor it must go to. The other
// rows work in the opposite direction: they start from response bytes and state whether the
// listener gets decoded values, gets a plain acknowledgement, or the message is dropped for being
// too short. The table is built first, and a loop then runs its rows one after another on a single
// shared rig.
TEST(KDRPowerCommands, ByteExamples)
{
    // Integer arguments wider than their one-byte field keep their low byte: reading type 258 is
    // 0x102 and goes out as 0x02, amplifier 0x101 as 0x01, e-fuse 0x1FF as 0xFF. Two-byte voltages
    // are unsigned hundredths of a volt, high byte first: 0x018B is 395, so 3.95 V, and 0xFFFF
    // gives 655.35 V. Floats are four bytes, also high byte first, so 0x407CCCCD is 3.95. The
    // thresholds need three floats, twelve bytes in all, and eight bytes are dropped rather than
    // reported in part.
    const std::vector<KDRCommandExample> examples{
        sent<KDRPowerEnterDeepSleep>("deep sleep now", [](auto& c) { c.enterDeepSleepWithSecondsUntilDeepSleep(0); },
                                     {0x00}),
        sent<KDRPowerEnterDeepSleep>("deep sleep later on the second processor",
                                     [](auto& c) { c.enterDeepSleepWithSecondsUntilDeepSleep(30, 0x12); }, {0x1E},
                                     0x12),
        sent<KDRPowerSleep>("sleep", [](auto& c) { c.sleep(); }, {}),
        sent<KDRPowerGetBatteryVoltage>("voltage", [](auto& c) { c.getBatteryVoltage(); }, {}),
        sent<KDRPowerGetBatteryVoltage>("voltage of the first processor",
                                        [](auto& c) { c.getBatteryVoltageWithTarget(0x11); }, {}, 0x11),
        sent<KDRPowerGetBatteryState>("battery state", [](auto& c) { c.getBatteryState(); }, {}),
        sent<KDRPowerEnableBatteryStateChangedNotify>(
            "battery state reports off", [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(false); },
            {0x00}),
        sent<KDRPowerEnableBatteryStateChangedNotify>(
            "battery state reports on", [](auto& c) { c.enableBatteryStateChangedNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRPowerBatteryStateChangedNotify>("the battery message's own id",
                                                [](auto& c) { c.batteryStateChangedNotify(); }, {}),
        sent<KDRPowerForceBatteryRefresh>("refresh", [](auto& c) { c.forceBatteryRefresh(); }, {}),
        sent<KDRPowerWake>("wake", [](auto& c) { c.wake(); }, {}),
        sent<KDRPowerGetBatteryPercentage>("percentage", [](auto& c) { c.getBatteryPercentage(); }, {}),
        sent<KDRPowerGetBatteryVoltageState>("voltage state", [](auto& c) { c.getBatteryVoltageState(); }, {}),
        sent<KDRPowerWillSleepNotify>("the will-sleep message's own id", [](auto& c) { c.willSleepNotify(); }, {}),
        sent<KDRPowerEnableBatteryVoltageStateChangeNotify>(
            "voltage state reports on", [](auto& c) { c.enableBatteryVoltageStateChangeNotifyWithIsEnabled(true); },
            {0x01}),
        sent<KDRPowerGetChargerState>("charger state", [](auto& c) { c.getChargerState(); }, {}),
        sent<KDRPowerEnableChargerStateChangedNotify>(
            "charger reports on", [](auto& c) { c.enableChargerStateChangedNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRPowerGetBatteryVoltageInVolts>(
            "volts, reading type 258", [](auto& c) { c.getBatteryVoltageInVoltsWithReadingType(258); }, {0x02}),
        sent<KDRPowerGetBatteryVoltageStateThresholds>(
            "thresholds", [](auto& c) { c.getBatteryVoltageStateThresholds(); }, {}),
        sent<KDRPowerGetCurrentSenseAmplifierCurrent>(
            "current", [](auto& c) { c.getCurrentSenseAmplifierCurrentWithAmplifierId(0x101); }, {0x01}),
        sent<KDRPowerGetEfuseFaultStatus>("e-fuse status", [](auto& c) { c.getEfuseFaultStatusWithEfuseId(0x1FF); },
                                          {0xFF}),
        sent<KDRPowerEnableEfuse>("e-fuse on", [](auto& c) { c.enableEfuseWithEfuseId(3); }, {0x03}),

        heard<KDRPowerGetBatteryVoltage>({0x01, 0x8B}, {3.95F}),
        heard<KDRPowerGetBatteryVoltage>({0xFF, 0xFF}, {655.35F}),
        dropped<KDRPowerGetBatteryVoltage>({0x01}),
        dropped<KDRPowerGetBatteryVoltage>({}),
        heard<KDRPowerGetBatteryState>({0xFE}, {254}),
        dropped<KDRPowerGetBatteryState>({}),
        heard<KDRPowerBatteryStateChangedNotify>({0x05, 0x07}, {5}),
        dropped<KDRPowerBatteryStateChangedNotify>({}),
        heard<KDRPowerGetBatteryPercentage>({0x64}, {100}),
        dropped<KDRPowerGetBatteryPercentage>({}),
        heard<KDRPowerGetBatteryVoltageState>({0x02}, {2}),
        dropped<KDRPowerGetBatteryVoltageState>({}),
        heard<KDRPowerBatteryVoltageStateChangeNotify>({0x03}, {3}),
        dropped<KDRPowerBatteryVoltageStateChangeNotify>({}),
        heard<KDRPowerGetChargerState>({0x01}, {1}),
        dropped<KDRPowerGetChargerState>({}),
        heard<KDRPowerChargerStateChangedNotify>({0x02}, {2}),
        dropped<KDRPowerChargerStateChangedNotify>({}),
        heard<KDRPowerGetBatteryVoltageInVolts>({0x40, 0x7C, 0xCC, 0xCD}, {3.95F}),
        dropped<KDRPowerGetBatteryVoltageInVolts>({0x40, 0x7C, 0xCC}),
        heard<KDRPowerGetBatteryVoltageStateThresholds>(
            {0x40, 0x40, 0x00, 0x00, 0x40, 0x60, 0x00, 0x00, 0x3D, 0xCC, 0xCC, 0xCD}, {3.0F, 3.5F, 0.1F}),
        dropped<KDRPowerGetBatteryVoltageStateThresholds>({0x40, 0x40, 0x00, 0x00, 0x40, 0x60, 0x00, 0x00}),
        heard<KDRPowerGetCurrentSenseAmplifierCurrent>({0xBF, 0x80, 0x00, 0x00}, {-1.0F}),
        dropped<KDRPowerGetCurrentSenseAmplifierCurrent>({0xBF}),
        heard<KDRPowerGetEfuseFaultStatus>({0x02}, {2}),
        dropped<KDRPowerGetEfuseFaultStatus>({}),
        heard<KDRPowerEfuseFaultOccurredNotify>({0x04}, {4}),
        dropped<KDRPowerEfuseFaultOccurredNotify>({}),
        acknowledged<KDRPowerWillSleepNotify>({}),
        acknowledged<KDRPowerWillSleepNotify>({0x01, 0x02}),
        acknowledged<KDRPowerDidSleepNotify>({}),
        acknowledged<KDRPowerEnterDeepSleep>({0x09}),
        acknowledged<KDRPowerSleep>({}),
        acknowledged<KDRPowerEnableBatteryStateChangedNotify>({}),
        acknowledged<KDRPowerForceBatteryRefresh>({}),
        acknowledged<KDRPowerWake>({}),
        acknowledged<KDRPowerEnableBatteryVoltageStateChangeNotify>({}),
        acknowledged<KDRPowerEnableChargerStateChangedNotify>({}),
        acknowledged<KDRPowerEnableEfuse>({}),
    };
    // One rig serves the whole table, so the robot and toy are not renewed between rows and a row
    // must not count on finding them untouched. The deep sleep rows, for instance, run before the
    // battery rows on the same robot. Surplus response bytes do no harm: the battery state message
    // {0x05, 0x07} reads as 5, and a will-sleep message with two extra bytes is still
    // acknowledged.
    KDRCommandRig rig;
    // Rows of different command types fit in one vector because the helpers all yield a
    // KDRCommandExample. They run in table order, so moving a row changes what has already
    // happened on the shared rig when it runs.
    for (const auto& example : examples) {
        // A fatal GoogleTest assertion inside a called function leaves just that function, so if a
        // row fails this way the loop still goes on to the remaining rows.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
