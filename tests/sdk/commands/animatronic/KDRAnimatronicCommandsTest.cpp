// The animatronic device's commands: their byte examples, sent through a toy to a simulated robot
// and answered through the toy layer.
#include "sdk/commands/animatronic/KDRAnimatronicCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Runs one table of byte examples against a single rig. The sent rows call an operation and
// compare what the simulated robot received; the heard, dropped and acknowledged rows skip the
// robot and hand an answer straight to the toy layer, then look at what a listener was told. A new
// command therefore needs a sent row, and also rows for its answers: heard and dropped if it has a
// payload class, acknowledged if it has none.
TEST(KDRAnimatronicCommands, ByteExamples)
{
    // Numbers go out big-endian at the width of their field: 258 is 0x0102 and gives 01 02, while
    // leg action 513 is 0x0201 and its one-byte field keeps only 01. A trailing 0x12 in a sent row
    // is the target processor, not payload. In the answers, a payload shorter than its field is
    // dropped (one byte for the two-byte animation index), bytes after the last field are ignored
    // (the 0xAA after 1.0F), and any boolean byte but zero, such as 0x02, reads as true.
    const std::vector<KDRCommandExample> examples{
        sent<KDRAnimatronicPlayAnimation>("play animation 258",
                                          [](auto& c) { c.playAnimationWithAnimationIndex(258); }, {0x01, 0x02}),
        sent<KDRAnimatronicPerformLegAction>("leg action 513", [](auto& c) { c.performLegActionWithActionId(513); },
                                             {0x01}),
        sent<KDRAnimatronicSetHeadPosition>("head to -90",
                                            [](auto& c) { c.setHeadPositionWithHeadPosition(-90.0F); },
                                            {0xC2, 0xB4, 0x00, 0x00}),
        sent<KDRAnimatronicPlayAnimationCompleteNotify>("the completion message's own id",
                                                        [](auto& c) { c.playAnimationCompleteNotify(); }, {}),
        sent<KDRAnimatronicGetHeadPosition>("head position", [](auto& c) { c.getHeadPosition(); }, {}),
        sent<KDRAnimatronicSetLegPosition>("legs to 1", [](auto& c) { c.setLegPositionWithLegPosition(1.0F); },
                                           {0x3F, 0x80, 0x00, 0x00}),
        sent<KDRAnimatronicGetLegPosition>("leg position", [](auto& c) { c.getLegPosition(); }, {}),
        sent<KDRAnimatronicGetLegAction>("leg action", [](auto& c) { c.getLegActionWithTarget(0x12); }, {}, 0x12),
        sent<KDRAnimatronicLegActionCompleteNotify>("the leg message's own id",
                                                    [](auto& c) { c.legActionCompleteNotify(); }, {}),
        sent<KDRAnimatronicEnableLegActionNotify>("leg messages on",
                                                  [](auto& c) { c.enableLegActionNotifyWithIsEnabled(true); }, {0x01}),
        sent<KDRAnimatronicStopAnimation>("stop animation", [](auto& c) { c.stopAnimation(); }, {}),
        sent<KDRAnimatronicEnableIdleAnimations>("idle animations off",
                                                 [](auto& c) { c.enableIdleAnimationsWithIsEnabled(false); }, {0x00}),
        sent<KDRAnimatronicEnableTrophyMode>("trophy mode on", [](auto& c) { c.enableTrophyModeWithIsEnabled(true); },
                                             {0x01}),
        sent<KDRAnimatronicGetTrophyModeEnabled>("trophy mode", [](auto& c) { c.getTrophyModeEnabled(); }, {}),
        sent<KDRAnimatronicEnableHeadResetToZeroNotify>(
            "head messages on the second processor",
            [](auto& c) { c.enableHeadResetToZeroNotifyWithIsEnabled(true, 0x12); }, {0x01}, 0x12),
        sent<KDRAnimatronicHeadResetToZeroNotify>("the head message's own id",
                                                  [](auto& c) { c.headResetToZeroNotify(); }, {}),

        heard<KDRAnimatronicPlayAnimationCompleteNotify>({0x00, 0x07}, {7}),
        dropped<KDRAnimatronicPlayAnimationCompleteNotify>({0x07}),
        dropped<KDRAnimatronicPlayAnimationCompleteNotify>({}),
        heard<KDRAnimatronicGetHeadPosition>({0xC2, 0xB4, 0x00, 0x00}, {-90.0F}),
        dropped<KDRAnimatronicGetHeadPosition>({0xC2, 0xB4, 0x00}),
        dropped<KDRAnimatronicGetHeadPosition>({}),
        heard<KDRAnimatronicGetLegPosition>({0x3F, 0x80, 0x00, 0x00, 0xAA}, {1.0F}),
        dropped<KDRAnimatronicGetLegPosition>({}),
        heard<KDRAnimatronicGetLegAction>({0xFF}, {255}),
        dropped<KDRAnimatronicGetLegAction>({}),
        heard<KDRAnimatronicLegActionCompleteNotify>({0x03}, {3}),
        dropped<KDRAnimatronicLegActionCompleteNotify>({}),
        heard<KDRAnimatronicGetTrophyModeEnabled>({0x02}, {true}),
        heard<KDRAnimatronicGetTrophyModeEnabled>({0x00}, {false}),
        dropped<KDRAnimatronicGetTrophyModeEnabled>({}),
        acknowledged<KDRAnimatronicPlayAnimation>({}),
        acknowledged<KDRAnimatronicStopAnimation>({0x09}),
        acknowledged<KDRAnimatronicHeadResetToZeroNotify>({}),
        acknowledged<KDRAnimatronicHeadResetToZeroNotify>({0x00, 0x01}),
    };
    // Shared by all rows. This works because each sent row takes what the robot has received, so
    // the next one counts only its own command, and because each row makes its own command object
    // and lets it go at the end.
    KDRCommandRig rig;
    for (const auto& example : examples) {
        // A failed ASSERT leaves only the check of its own row, so the rows after it still run,
        // and the trace set in run names the row that failed.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
