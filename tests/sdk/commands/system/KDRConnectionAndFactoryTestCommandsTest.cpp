// The connection and factory test devices' commands: their byte examples, sent through a toy to
// a simulated robot and answered through the toy layer.
#include "sdk/commands/system/KDRConnectionCommands.h"
#include "sdk/commands/system/KDRFactoryTestCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks the bytes of the connection commands, which handle Bluetooth names, and of the factory
// test commands, in both directions. One table holds calls with their expected payload and target,
// followed by replies with their expected result. The loop at the end sends them one by one
// through a single toy and simulated robot.
TEST(KDRConnectionAndFactoryTestCommands, ByteExamples)
{
    // Names go out as their UTF-8 bytes plus a closing zero, so a character encoded as C3 A9 takes
    // three bytes in all. In a reply the name stops at the first zero: 61 62 63 00 64 FF gives
    // abc, and the invalid FF behind the zero does no harm. An invalid byte within the name, such
    // as FF 00 or a lone 80, delivers a call without a string, while an empty payload delivers no
    // call. Numbers have the highest byte first, so the chassis id 01 02 is 258. A status byte of
    // 2 reads as true.
    const std::vector<KDRCommandExample> examples{
        sent<KDRConnectionSetBluetoothName>("name abc", [](auto& c) { c.setBluetoothNameWithName("abc"); },
                                            {0x61, 0x62, 0x63, 0x00}),
        sent<KDRConnectionSetBluetoothName>("empty name", [](auto& c) { c.setBluetoothNameWithName(""); }, {0x00}),
        sent<KDRConnectionSetBluetoothName>("name \xC3\xA9 on the second processor",
                                            [](auto& c) { c.setBluetoothNameWithName("\xC3\xA9", 0x12); },
                                            {0xC3, 0xA9, 0x00}, 0x12),
        sent<KDRConnectionGetBluetoothName>("name", [](auto& c) { c.getBluetoothName(); }, {}),
        sent<KDRConnectionGetBluetoothAdvertisingName>("advertising name",
                                                       [](auto& c) { c.getBluetoothAdvertisingNameWithTarget(0x12); },
                                                       {}, 0x12),
        sent<KDRFactoryTestGetFactoryModeChallenge>("challenge", [](auto& c) { c.getFactoryModeChallenge(); }, {}),
        sent<KDRFactoryTestEnterFactoryMode>("enter with 0x01020304",
                                             [](auto& c) { c.enterFactoryModeWithSecurityResponse(0x01020304); },
                                             {0x01, 0x02, 0x03, 0x04}),
        sent<KDRFactoryTestExitFactoryMode>("exit", [](auto& c) { c.exitFactoryModeWithTarget(0x12); }, {}, 0x12),
        sent<KDRFactoryTestGetChassisId>("chassis id", [](auto& c) { c.getChassisId(); }, {}),
        sent<KDRFactoryTestEnableExtendedLifeTest>("life test on",
                                                   [](auto& c) { c.enableExtendedLifeTestWithIsEnabled(true); }, {0x01}),
        sent<KDRFactoryTestEnableExtendedLifeTest>(
            "life test off", [](auto& c) { c.enableExtendedLifeTestWithIsEnabled(false, 0x12); }, {0x00}, 0x12),
        sent<KDRFactoryTestGetFactoryModeStatus>("status", [](auto& c) { c.getFactoryModeStatus(); }, {}),

        heard<KDRConnectionGetBluetoothName>({0x61, 0x62, 0x63, 0x00, 0x64, 0xFF}, {"abc"}),
        heard<KDRConnectionGetBluetoothName>({0x61, 0x62}, {"ab"}),
        heard<KDRConnectionGetBluetoothName>({0xFF, 0x00}, {std::nullopt}),
        dropped<KDRConnectionGetBluetoothName>({}),
        heard<KDRConnectionGetBluetoothAdvertisingName>({'K', 'S', '-', '1', 0x00}, {"KS-1"}),
        heard<KDRConnectionGetBluetoothAdvertisingName>({0x80}, {std::nullopt}),
        dropped<KDRConnectionGetBluetoothAdvertisingName>({}),
        heard<KDRFactoryTestGetFactoryModeChallenge>({0x89, 0xAB, 0xCD, 0xEF}, {0x89ABCDEF}),
        dropped<KDRFactoryTestGetFactoryModeChallenge>({0x89, 0xAB, 0xCD}),
        dropped<KDRFactoryTestGetFactoryModeChallenge>({}),
        heard<KDRFactoryTestGetChassisId>({0x01, 0x02}, {258}),
        dropped<KDRFactoryTestGetChassisId>({0x01}),
        heard<KDRFactoryTestGetFactoryModeStatus>({0x02}, {true}),
        heard<KDRFactoryTestGetFactoryModeStatus>({0x00}, {false}),
        dropped<KDRFactoryTestGetFactoryModeStatus>({}),
        acknowledged<KDRConnectionSetBluetoothName>({}),
        acknowledged<KDRFactoryTestEnterFactoryMode>({0x01}),
        acknowledged<KDRFactoryTestExitFactoryMode>({}),
        acknowledged<KDRFactoryTestEnableExtendedLifeTest>({}),
    };
    // The factory mode and life test rows act on this one robot, so their effects last beyond the
    // row that caused them.
    KDRCommandRig rig;
    // The enter row runs before the exit row because the table lists them that way; sorting or
    // regrouping the rows would change what the robot goes through.
    for (const auto& example : examples) {
        // Each run gets the same rig, and the row supplies the rest: the call or reply, and the
        // outcome to compare it with.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
