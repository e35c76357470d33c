// The firmware device's commands: their byte examples, sent through a toy to a simulated robot and
// answered through the toy layer.
#include "sdk/commands/system/KDRFirmwareCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

#include <numeric>

namespace kdr::test {
namespace {

// Checks the bytes of the firmware commands in both directions, including the cut made to long
// processor lists. This helper makes the long list: values count up from 0 and wrap to 0 after
// 255, so of 300 bytes the last 44 are 0 to 43. The test turns it into a list to send and a
// shorter one to expect, adds them to a table of rows, and runs the table in order through one
// rig. The order matters at the end, where a reset takes the robot off the link.
std::vector<uint8_t> counting(std::size_t length)
{
    std::vector<uint8_t> bytes(length);
    std::iota(bytes.begin(), bytes.end(), uint8_t{0});
    return bytes;
}

TEST(KDRFirmwareCommands, ByteExamples)
{
    // Any length above 255 would show the cut; 300 leaves 45 bytes that must not be sent.
    const auto longList = counting(300);
    // The expected payload is the front of the list, values 0 to 254. Keeping the end instead
    // would give other bytes and fail the row.
    const std::vector<uint8_t> first255(longList.begin(), longList.begin() + 255);
    // The reset strategy is sent as one byte, so 0x102 goes out as its low byte 02. Pending flags
    // are four bytes with the highest first: 80 01 02 03 reads as 0x80010203 and a fifth byte is
    // ignored, but three bytes are dropped. An empty list may be sent, whereas an empty reply to
    // the request for marked processors is dropped. The replies about updatable processors and
    // their versions are expected as plain acknowledgements even when they carry bytes.
    const std::vector<KDRCommandExample> examples{
        sent<KDRFirmwareGetPendingUpdateFlags>("pending flags", [](auto& c) { c.getPendingUpdateFlags(); }, {}),
        sent<KDRFirmwareGetPendingUpdateFlags>("pending flags of the network processor",
                                               [](auto& c) { c.getPendingUpdateFlagsWithTarget(0x11); }, {}, 0x11),
        sent<KDRFirmwareGetCurrentApplicationId>("application id",
                                                 [](auto& c) { c.getCurrentApplicationIdWithTarget(0x12); }, {}, 0x12),
        sent<KDRFirmwareGetAllUpdatableProcessors>("updatable processors",
                                                   [](auto& c) { c.getAllUpdatableProcessors(); }, {}),
        sent<KDRFirmwareGetVersionForUpdatableProcessors>("their versions",
                                                          [](auto& c) { c.getVersionForUpdatableProcessors(); }, {}),
        sent<KDRFirmwareSetPendingUpdateForProcessors>(
            "mark two", [](auto& c) { c.setPendingUpdateForProcessorsWithProcessorIds({0x11, 0x12}); }, {0x11, 0x12}),
        sent<KDRFirmwareSetPendingUpdateForProcessors>(
            "mark 300, of which 255 go",
            [longList](auto& c) { c.setPendingUpdateForProcessorsWithProcessorIds(longList); }, first255),
        sent<KDRFirmwareSetPendingUpdateForProcessors>(
            "mark none", [](auto& c) { c.setPendingUpdateForProcessorsWithProcessorIds({}); }, {}),
        sent<KDRFirmwareGetPendingUpdateForProcessors>("marked processors",
                                                       [](auto& c) { c.getPendingUpdateForProcessors(); }, {}),
        sent<KDRFirmwareClearPendingUpdateProcessors>(
            "clear 300, of which 255 go",
            [longList](auto& c) { c.clearPendingUpdateProcessorsWithProcessorIds(longList); }, first255),
        sent<KDRFirmwareClearPendingUpdateProcessors>(
            "clear one", [](auto& c) { c.clearPendingUpdateProcessorsWithProcessorIds({0x12}); }, {0x12}),

        heard<KDRFirmwareGetPendingUpdateFlags>({0x00, 0x00, 0x00, 0x01}, {1}),
        heard<KDRFirmwareGetPendingUpdateFlags>({0x00, 0x00, 0x00, 0x00}, {0}),
        heard<KDRFirmwareGetPendingUpdateFlags>({0x80, 0x01, 0x02, 0x03, 0xFF}, {0x80010203}),
        dropped<KDRFirmwareGetPendingUpdateFlags>({0x00, 0x00, 0x01}),
        dropped<KDRFirmwareGetPendingUpdateFlags>({}),
        heard<KDRFirmwareGetCurrentApplicationId>({0x02, 0xFF}, {2}),
        dropped<KDRFirmwareGetCurrentApplicationId>({}),
        heard<KDRFirmwareSetPendingUpdateForProcessors>({0xFE}, {254}),
        dropped<KDRFirmwareSetPendingUpdateForProcessors>({}),
        heard<KDRFirmwareGetPendingUpdateForProcessors>({0x11, 0x12}, {{0x11, 0x12}}),
        dropped<KDRFirmwareGetPendingUpdateForProcessors>({}),
        acknowledged<KDRFirmwareGetAllUpdatableProcessors>({}),
        acknowledged<KDRFirmwareGetAllUpdatableProcessors>({0x11, 0x12}),
        acknowledged<KDRFirmwareGetVersionForUpdatableProcessors>({0x11, 0x00, 0x01, 0x00, 0x02, 0x00, 0x03}),
        acknowledged<KDRFirmwareResetWithParameters>({}),
        acknowledged<KDRFirmwareClearPendingUpdateProcessors>({0x01}),
        // Last: the robot restarts after a reset, and its link drops.
        sent<KDRFirmwareResetWithParameters>("reset, strategy 0x102",
                                             [](auto& c) { c.resetWithParametersWithResetStrategy(0x102); }, {0x02}),
    };
    // Since there is just one rig and thus one link, a row added after the reset would find the
    // robot disconnected. New rows belong before it.
    KDRCommandRig rig;
    // Plain forward iteration is what keeps the reset at the end, so the rows must not be shuffled
    // or run in parallel.
    for (const auto& example : examples) {
        // Rows with the long list hold their own copies of it, captured by value when the table
        // was built.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
