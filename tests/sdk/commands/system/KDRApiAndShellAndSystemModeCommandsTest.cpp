// The API and shell and the system mode devices' commands: their byte examples, sent through a
// toy to a simulated robot and answered through the toy layer.
#include "sdk/commands/system/KDRApiAndShellCommands.h"
#include "sdk/commands/system/KDRSystemModeCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kdr::test {
namespace {

// Checks the bytes of the API and shell commands and of the system mode commands, in both
// directions. Test data is prepared first, then a table of rows is built, and at the end the rows
// run in order through one shared rig. Rows for calls state the payload and target expected at the
// robot; rows for replies state what the listener receives, or that it receives nothing.
TEST(KDRApiAndShellAndSystemModeCommands, ByteExamples)
{
    // Twenty bytes exceed what a ping carries, and their values 1 to 20 show which ones were kept.
    std::vector<uint8_t> twenty(20);
    std::iota(twenty.begin(), twenty.end(), uint8_t{1});
    // A ping is cut to its first 16 bytes, so 1 to 16 go out and 17 to 20 are left behind.
    const std::vector<uint8_t> first16(twenty.begin(), twenty.begin() + 16);
    // Shell text is sent with a closing zero, so even an empty line is one byte long. Console text
    // ends at the first zero or at the end of the payload: the bytes of ok, a zero and no give
    // just ok. Text that is not valid UTF-8, such as F0 9F, still reaches the listener but without
    // a string. Id lists are not text, so 00 01 00 arrives with all three bytes. For the
    // out-of-box state a first byte of 2 counts as true, and the byte after it is ignored.
    const std::vector<KDRCommandExample> examples{
        sent<KDRApiAndShellPing>("ping with 20 bytes", [twenty](auto& c) { c.pingWithData(twenty); }, first16),
        sent<KDRApiAndShellPing>("ping with 3 bytes", [](auto& c) { c.pingWithData({1, 2, 3}); }, {0x01, 0x02, 0x03}),
        sent<KDRApiAndShellPing>("ping with nothing", [](auto& c) { c.pingWithData({}, 0x12); }, {}, 0x12),
        sent<KDRApiAndShellGetApiProtocolVersion>("protocol version", [](auto& c) { c.getApiProtocolVersion(); }, {}),
        sent<KDRApiAndShellSendCommandToShell>("shell abc",
                                               [](auto& c) { c.sendCommandToShellWithShellCommandString("abc"); },
                                               {0x61, 0x62, 0x63, 0x00}),
        sent<KDRApiAndShellSendCommandToShell>("empty shell line",
                                               [](auto& c) { c.sendCommandToShellWithShellCommandString(""); }, {0x00}),
        sent<KDRApiAndShellSendStringToConsole>("the console message's own id",
                                                [](auto& c) { c.sendStringToConsole(); }, {}),
        sent<KDRApiAndShellGetSupportedDids>("device ids", [](auto& c) { c.getSupportedDidsWithTarget(0x12); }, {},
                                             0x12),
        sent<KDRApiAndShellGetSupportedCids>("command ids of device 0x18",
                                             [](auto& c) { c.getSupportedCidsWithDid(0x18); }, {0x18}),
        sent<KDRSystemModeEnableDesktoyMode>("desktoy mode on",
                                             [](auto& c) { c.enableDesktoyModeWithIsEnabled(true); }, {0x01}),
        sent<KDRSystemModeGetOutOfBoxState>("out-of-box state", [](auto& c) { c.getOutOfBoxState(); }, {}),
        sent<KDRSystemModeEnableOutOfBoxState>("out-of-box state off",
                                               [](auto& c) { c.enableOutOfBoxStateWithIsEnabled(false); }, {0x00}),

        heard<KDRApiAndShellPing>({1, 2, 3, 4, 5}, {{1, 2, 3, 4, 5}}),
        dropped<KDRApiAndShellPing>({}),
        heard<KDRApiAndShellGetApiProtocolVersion>({0x02, 0x01}, {2, 1}),
        dropped<KDRApiAndShellGetApiProtocolVersion>({0x02}),
        heard<KDRApiAndShellSendStringToConsole>({'o', 'k', 0x00, 'n', 'o'}, {"ok"}),
        heard<KDRApiAndShellSendStringToConsole>({'o', 'k'}, {"ok"}),
        heard<KDRApiAndShellSendStringToConsole>({0xF0, 0x9F, 0x00}, {std::nullopt}),
        dropped<KDRApiAndShellSendStringToConsole>({}),
        heard<KDRApiAndShellGetSupportedDids>({0x10, 0x11, 0x16}, {{0x10, 0x11, 0x16}}),
        dropped<KDRApiAndShellGetSupportedDids>({}),
        heard<KDRApiAndShellGetSupportedCids>({0x00, 0x01, 0x00}, {{0x00, 0x01, 0x00}}),
        dropped<KDRApiAndShellGetSupportedCids>({}),
        heard<KDRSystemModeGetOutOfBoxState>({0x02, 0x00}, {true}),
        heard<KDRSystemModeGetOutOfBoxState>({0x00}, {false}),
        dropped<KDRSystemModeGetOutOfBoxState>({}),
        acknowledged<KDRApiAndShellSendCommandToShell>({}),
        acknowledged<KDRSystemModeEnableDesktoyMode>({0x01}),
        acknowledged<KDRSystemModeEnableOutOfBoxState>({}),
    };
    // It is created after the table, since building rows needs no robot; the rows receive it only
    // when they run.
    KDRCommandRig rig;
    for (const auto& example : examples) {
        // The ping row captured its own copy of the twenty bytes, so running it does not depend on
        // the local list.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
