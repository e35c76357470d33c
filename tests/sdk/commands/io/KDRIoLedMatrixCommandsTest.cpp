// The LED-matrix commands of the input and output device: their byte examples, sent through a toy
// to a simulated robot and answered through the toy layer.
#include "sdk/commands/io/KDRIoLedMatrixCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks the payloads of the LED-matrix commands, from single pixels and whole frames to stored
// animations and scrolling text, and what listeners make of the replies. The helper counting
// supplies numbered bytes for colour and palette arguments, and joined sets them between the fixed
// fields of the longer expected payloads. The test gathers calls and replies in one table and runs
// them in order on one rig. Several entries pass more data or wider numbers than a field can take,
// so they fix where the sender cuts as well as the layout.
std::vector<uint8_t> counting(std::size_t count)
{
    // Parentheses matter here: they make count zero bytes for the loop to overwrite by index,
    // whereas braces would ask for a list holding count as its one element. A count of 0 gives an
    // empty vector.
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The cast keeps the low byte, so position 255 would hold 0 and the run would start again.
        // The longest run here is 200, so its bytes are all distinct, and expecting counting(192)
        // for counting(200) proves that the front is kept and the last eight bytes are cut.
        bytes[i] = static_cast<uint8_t>(i + 1);
    }
    return bytes;
}

// Concatenates the parts in the order given; an empty part adds nothing, and no parts at all give
// an empty vector. The initializer_list lets one call mix braced bytes with the result of
// counting. Its elements are const, so the bytes are copied out of them and not moved.
std::vector<uint8_t> joined(std::initializer_list<std::vector<uint8_t>> parts)
{
    std::vector<uint8_t> bytes;
    for (const auto& part : parts) {
        // Inserting at the end keeps the parts in payload order: parts of 4, 48 and 6 bytes give
        // 58, with the second starting at position 4 and the third at position 52.
        bytes.insert(bytes.end(), part.begin(), part.end());
    }
    return bytes;
}

TEST(KDRIoLedMatrixCommands, ByteExamples)
{
    // Frame indices take two bytes, high byte first, so 0x0203 is 02 03. A 64-bit frame is an
    // index and four words of eight bytes, 34 bytes in all; the 16-bit form takes 10. Text is
    // copied byte for byte and closed by a zero: "Hi" ends in 48 69 00, an empty string leaves the
    // 00 alone, and the UTF-8 bytes C3 A9 pass unchanged. Assigned frames have no count before
    // them: 7 and 8 follow 00 96 as 00 07 00 08, and an empty list ends the payload there.
    const std::vector<KDRCommandExample> examples{
        sent<KDRIoSetCompressedFramePlayerPixel>(
            "pixel", [](auto& c) { c.setCompressedFramePlayerPixelWithX(7, 0, 0xFF, 0x10, 0x01); },
            {0x07, 0x00, 0xFF, 0x10, 0x01}),
        sent<KDRIoSetCompressedFramePlayer>("200 colour bytes",
                                            [](auto& c) { c.setCompressedFramePlayerWithRgbValues(counting(200)); },
                                            counting(192)),
        sent<KDRIoSetCompressedFramePlayerOneColor>(
            "one colour", [](auto& c) { c.setCompressedFramePlayerOneColorWithRed(1, 2, 3); }, {0x01, 0x02, 0x03}),
        sent<KDRIoSaveCompressedFramePlayer64BitFrame>(
            "64-bit frame",
            [](auto& c) { c.saveCompressedFramePlayer64BitFrameWithFrameIndex(0x0102, 1, 2, 3, 4); },
            {0x01, 0x02, 0, 0, 0, 0, 0, 0, 0, 1, 0, 0, 0, 0, 0, 0, 0, 2,
             0,    0,    0, 0, 0, 0, 0, 3, 0, 0, 0, 0, 0, 0, 0, 4}),
        sent<KDRIoSaveCompressedFramePlayer64BitFrame>(
            "64-bit frame on the second processor",
            [](auto& c) {
                // The highest and lowest bits are both set, so the word must travel as a full
                // 64-bit value: 80, six zero bytes, then 01. Narrowing it to 32 bits would lose
                // the 80, and a reversed byte order would put the 01 first. The last argument is
                // the target, 0x12, which is expected beside the payload and not in it.
                c.saveCompressedFramePlayer64BitFrameWithFrameIndex(1, 0x8000000000000001, 0, 0, 0, 0x12);
            },
            {0x00, 0x01, 0x80, 0, 0, 0, 0, 0, 0, 0x01, 0, 0, 0, 0, 0, 0, 0, 0,
             0,    0,    0,    0, 0, 0, 0, 0, 0, 0,    0, 0, 0, 0, 0, 0},
            0x12),
        sent<KDRIoSaveCompressedFramePlayerAnimation>(
            "animation with a 60-byte palette",
            [](auto& c) {
                // The values 3, 10, true and 20 become 03 0A 01 14, and the 60 palette bytes are
                // cut to the first 48. Then comes the frame count in two bytes, 00 02, and the
                // indices 1 and 258 as 00 01 and 01 02. A short palette is not padded, so the
                // count has no fixed position: here it starts at position 52, but at 7 in the next
                // entry, whose palette has three bytes.
                c.saveCompressedFramePlayerAnimationWithAnimationIndex(3, 10, true, 20, counting(60), 2, {1, 258});
            },
            joined({{0x03, 0x0A, 0x01, 0x14}, counting(48), {0x00, 0x02, 0x00, 0x01, 0x01, 0x02}})),
        sent<KDRIoSaveCompressedFramePlayerAnimation>(
            "animation without frames listed",
            [](auto& c) { c.saveCompressedFramePlayerAnimationWithAnimationIndex(0, 5, false, 1, {9, 8, 7}, 0, {}); },
            {0x00, 0x05, 0x00, 0x01, 0x09, 0x08, 0x07, 0x00, 0x00}),
        sent<KDRIoPlayCompressedFramePlayerAnimation>(
            "play animation", [](auto& c) { c.playCompressedFramePlayerAnimationWithAnimationIndex(4); }, {0x04}),
        sent<KDRIoPlayCompressedFramePlayerFrame>(
            "play frame", [](auto& c) { c.playCompressedFramePlayerFrameWithFrameIndex(0x0203); }, {0x02, 0x03}),
        sent<KDRIoGetCompressedFramePlayerListOfFrames>(
            "list of frames", [](auto& c) { c.getCompressedFramePlayerListOfFrames(); }, {}),
        sent<KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames>(
            "delete all", [](auto& c) { c.deleteAllCompressedFramePlayerAnimationsAndFrames(); }, {}),
        sent<KDRIoPauseCompressedFramePlayerAnimation>(
            "pause", [](auto& c) { c.pauseCompressedFramePlayerAnimation(); }, {}),
        sent<KDRIoResumeCompressedFramePlayerAnimation>(
            "resume", [](auto& c) { c.resumeCompressedFramePlayerAnimation(); }, {}),
        sent<KDRIoResetCompressedFramePlayerAnimation>(
            "reset", [](auto& c) { c.resetCompressedFramePlayerAnimation(); }, {}),
        sent<KDRIoOverrideCompressedFramePlayerAnimationGlobalSettings>(
            "override with fade",
            [](auto& c) { c.overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps(12, 0x102); },
            {0x0C, 0x02}),
        sent<KDRIoSetCompressedFramePlayerFrameRotation>(
            "rotation 0x103", [](auto& c) { c.setCompressedFramePlayerFrameRotationWithFrameRotation(0x103); },
            {0x03}),
        sent<KDRIoSetCompressedFramePlayerTextScrolling>(
            "text", [](auto& c) { c.setCompressedFramePlayerTextScrollingWithRed(1, 2, 3, 4, false, "Hi"); },
            {0x01, 0x02, 0x03, 0x04, 0x00, 0x48, 0x69, 0x00}),
        sent<KDRIoSetCompressedFramePlayerTextScrolling>(
            "empty looping text",
            [](auto& c) { c.setCompressedFramePlayerTextScrollingWithRed(1, 2, 3, 4, true, ""); },
            {0x01, 0x02, 0x03, 0x04, 0x01, 0x00}),
        sent<KDRIoSetCompressedFramePlayerTextScrolling>(
            "text beyond ASCII",
            [](auto& c) { c.setCompressedFramePlayerTextScrollingWithRed(0, 0, 0, 9, false, "\xC3\xA9"); },
            {0x00, 0x00, 0x00, 0x09, 0x00, 0xC3, 0xA9, 0x00}),
        sent<KDRIoSetCompressedFramePlayerTextScrollingNotify>(
            "the scrolling message's own id", [](auto& c) { c.setCompressedFramePlayerTextScrollingNotify(); }, {}),
        sent<KDRIoDrawCompressedFramePlayerLine>(
            "line", [](auto& c) { c.drawCompressedFramePlayerLineWithStartXLocation(0, 1, 7, 6, 9, 8, 7); },
            {0x00, 0x01, 0x07, 0x06, 0x09, 0x08, 0x07}),
        sent<KDRIoDrawCompressedFramePlayerFill>(
            "fill", [](auto& c) { c.drawCompressedFramePlayerFillWithStartXLocation(2, 2, 5, 5, 0xFF, 0, 0); },
            {0x02, 0x02, 0x05, 0x05, 0xFF, 0x00, 0x00}),
        sent<KDRIoCompressedFramePlayerAnimationCompleteNotify>(
            "the completion message's own id", [](auto& c) { c.compressedFramePlayerAnimationCompleteNotify(); }, {}),
        sent<KDRIoAssignCompressedFramePlayerFramesToAnimation>(
            "assign frames",
            [](auto& c) { c.assignCompressedFramePlayerFramesToAnimationWithAnimationIndex(2, 150, {7, 8}); },
            {0x02, 0x00, 0x96, 0x00, 0x07, 0x00, 0x08}),
        sent<KDRIoAssignCompressedFramePlayerFramesToAnimation>(
            "assign no frames",
            [](auto& c) { c.assignCompressedFramePlayerFramesToAnimationWithAnimationIndex(2, 150, {}); },
            {0x02, 0x00, 0x96}),
        sent<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames>(
            "animation header",
            [](auto& c) {
                // Opens like the full save, but the frame count 0x0203 closes the payload with no
                // indices after it: 4 bytes, 48 of palette and 2 make 54. The palette is three
                // bytes over the limit, so a missed cut would push the count back by three and the
                // comparison would fail.
                c.saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex(1, 30, true, 17, counting(51),
                                                                                    0x0203);
            },
            joined({{0x01, 0x1E, 0x01, 0x11}, counting(48), {0x02, 0x03}})),
        sent<KDRIoSetCompressedFramePlayerSingleCharacter>(
            "character", [](auto& c) { c.setCompressedFramePlayerSingleCharacterWithRed(1, 2, 3, 'A'); },
            {0x01, 0x02, 0x03, 0x41}),
        sent<KDRIoPlayCompressedFramePlayerAnimationWithLoopOption>(
            "looping animation",
            [](auto& c) { c.playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex(6, true); },
            {0x06, 0x01}),
        sent<KDRIoGetCompressedFramePlayerFrameInfoType>(
            "frame info type", [](auto& c) { c.getCompressedFramePlayerFrameInfoType(); }, {}),
        sent<KDRIoSaveCompressedFramePlayer16BitFrame>(
            "16-bit frame",
            [](auto& c) { c.saveCompressedFramePlayer16BitFrameWithFrameIndex(3, 0x8001, 0, 0, 0x0001); },
            {0x00, 0x03, 0x80, 0x01, 0x00, 0x00, 0x00, 0x00, 0x00, 0x01}),

        heard<KDRIoSaveCompressedFramePlayer16BitFrame>({0x00, 0x07}, {7}),
        // An upload counts every answer, so none is dropped; too short for an index, it has none.
        heard<KDRIoSaveCompressedFramePlayer16BitFrame>({0x07}, {std::nullopt}),
        heard<KDRIoSaveCompressedFramePlayer16BitFrame>({}, {std::nullopt}),
        heard<KDRIoSaveCompressedFramePlayerAnimation>({0x05, 0x01}, {5}),
        dropped<KDRIoSaveCompressedFramePlayerAnimation>({}),
        heard<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames>({0x01, 0x02, 0x03}, {{0x01, 0x02, 0x03}}),
        heard<KDRIoSaveCompressedFramePlayerAnimationWithoutFrames>({}, {{}}),
        heard<KDRIoGetCompressedFramePlayerListOfFrames>({0x00, 0x01, 0x00, 0x05}, {{1, 5}}),
        heard<KDRIoGetCompressedFramePlayerListOfFrames>({0x00, 0x01, 0x00}, {{1}}),
        dropped<KDRIoGetCompressedFramePlayerListOfFrames>({}),
        heard<KDRIoGetCompressedFramePlayerFrameInfoType>({0xFE}, {254}),
        dropped<KDRIoGetCompressedFramePlayerFrameInfoType>({}),
        heard<KDRIoSetCompressedFramePlayerTextScrollingNotify>({0x02}, {2}),
        dropped<KDRIoSetCompressedFramePlayerTextScrollingNotify>({}),
        heard<KDRIoCompressedFramePlayerAnimationCompleteNotify>({0x01, 0x09}, {1}),
        dropped<KDRIoCompressedFramePlayerAnimationCompleteNotify>({}),
        acknowledged<KDRIoSaveCompressedFramePlayer64BitFrame>({}),
        acknowledged<KDRIoAssignCompressedFramePlayerFramesToAnimation>({0x01}),
        acknowledged<KDRIoSetCompressedFramePlayerPixel>({}),
        acknowledged<KDRIoSetCompressedFramePlayer>({}),
        acknowledged<KDRIoSetCompressedFramePlayerOneColor>({}),
        acknowledged<KDRIoPlayCompressedFramePlayerAnimation>({}),
        acknowledged<KDRIoPlayCompressedFramePlayerFrame>({}),
        acknowledged<KDRIoDeleteAllCompressedFramePlayerAnimationsAndFrames>({0x00}),
        acknowledged<KDRIoPauseCompressedFramePlayerAnimation>({}),
        acknowledged<KDRIoResumeCompressedFramePlayerAnimation>({}),
        acknowledged<KDRIoResetCompressedFramePlayerAnimation>({}),
        acknowledged<KDRIoOverrideCompressedFramePlayerAnimationGlobalSettings>({}),
        acknowledged<KDRIoSetCompressedFramePlayerFrameRotation>({}),
        acknowledged<KDRIoSetCompressedFramePlayerTextScrolling>({}),
        acknowledged<KDRIoDrawCompressedFramePlayerLine>({}),
        acknowledged<KDRIoDrawCompressedFramePlayerFill>({}),
        acknowledged<KDRIoSetCompressedFramePlayerSingleCharacter>({}),
        acknowledged<KDRIoPlayCompressedFramePlayerAnimationWithLoopOption>({}),
    };
    // The entries share this one rig, so none should rely on an empty robot: the frame and
    // animation saves near the top are sent before the delete-all, and more saves follow it.
    KDRCommandRig rig;
    for (const auto& example : examples) {
        // A list of frames is read in pairs of bytes: 00 01 00 05 gives 1 and 5, while 00 01 00
        // gives just 1 and ignores the odd byte. The full animation save takes the first byte of
        // its reply as the index and drops an empty reply, whereas the save without frames hands
        // on the bytes as they came, even when there are none.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
