// The LED, audio and palette commands of the input and output device: their byte examples, sent
// through a toy to a simulated robot and answered through the toy layer.
#include "sdk/commands/io/KDRIoLedCommands.h"

#include "tests/sdk/commands/core/KDRCommandTestRig.h"

#include <gtest/gtest.h>

namespace kdr::test {
namespace {

// Checks how the LED, audio and palette commands lay out their arguments, how they cut lists that
// are too long, and which replies reach a listener. Two helpers build the long payloads: counting
// makes a run of 1, 2, 3 and so on, so a lost, moved or repeated byte shows up, and after puts
// fixed leading bytes in front of such a run. The test lists calls and replies in one table, then
// runs them in order on one shared rig.
std::vector<uint8_t> counting(std::size_t count)
{
    std::vector<uint8_t> bytes(count);
    for (std::size_t i = 0; i < count; ++i) {
        // The value is one more than the position, so counting(3) gives 01 02 03 and runs of up to
        // 255 bytes hold no 0, which keeps zero padding apart from data. The longest run here is
        // 60.
        bytes[i] = static_cast<uint8_t>(i + 1);
    }
    return bytes;
}

// Takes head by value, so the caller's vector stays as it was and tail can never be the vector
// being grown. For example, after({0xFF, 0xFF}, counting(16)) gives 18 bytes: FF FF, then 01 up to
// 10 in hexadecimal.
std::vector<uint8_t> after(std::vector<uint8_t> head, const std::vector<uint8_t>& tail)
{
    head.insert(head.end(), tail.begin(), tail.end());
    return head;
}

TEST(KDRIoLedCommands, ByteExamples)
{
    // Lists of LED values are capped by the width of the mask, not by the bits set in it: 20
    // values go out as 16, 40 as 32 and 10 as 8, and mask 0x3FFFFFFF has 30 bits set yet still
    // carries 32 values. Shorter lists are not padded, so mask 0x0102 without values is just 01
    // 02. The palette is cut at 48 bytes: 60 lose their last 12, while 12 pass whole. Playback
    // mode 0x100 keeps only its low byte, 00.
    const std::vector<KDRCommandExample> examples{
        sent<KDRIoSetLed>("one LED", [](auto& c) { c.setLedWithLedIndex(3, 0xFF, 0x80, 0x00); },
                          {0x03, 0xFF, 0x80, 0x00}),
        sent<KDRIoSetLed>("one LED on the first processor",
                          [](auto& c) { c.setLedWithLedIndex(3, 1, 2, 3, 0x11); }, {0x03, 0x01, 0x02, 0x03}, 0x11),
        sent<KDRIoPlayAudioFile>("a sound that does not interrupt",
                                 [](auto& c) { c.playAudioFileWithStartingSector(0x0105, 2); }, {0x01, 0x05, 0x02}),
        sent<KDRIoPlayAudioFile>("a playback mode wider than a byte",
                                 [](auto& c) { c.playAudioFileWithStartingSector(7, 0x100); }, {0x00, 0x07, 0x00}),
        sent<KDRIoSetAudioVolume>("volume", [](auto& c) { c.setAudioVolumeWithAudioVolume(200); }, {0xC8}),
        sent<KDRIoGetAudioVolume>("get volume", [](auto& c) { c.getAudioVolume(); }, {}),
        sent<KDRIoStopAllAudio>("stop audio", [](auto& c) { c.stopAllAudio(); }, {}),
        sent<KDRIoSetAllLedsWith16BitMask>(
            "16-bit mask", [](auto& c) { c.setAllLedsWith16BitMaskWithLedGroup(0x0009, {0x80, 0xFF}); },
            {0x00, 0x09, 0x80, 0xFF}),
        sent<KDRIoSetAllLedsWith16BitMask>(
            "16-bit mask with 20 values", [](auto& c) { c.setAllLedsWith16BitMaskWithLedGroup(0xFFFF, counting(20)); },
            after({0xFF, 0xFF}, counting(16))),
        sent<KDRIoSetAllLedsWith16BitMask>("16-bit mask without values",
                                           [](auto& c) { c.setAllLedsWith16BitMaskWithLedGroup(0x0102, {}); },
                                           {0x01, 0x02}),
        sent<KDRIoStartIdleLedAnimation>("idle animation", [](auto& c) { c.startIdleLedAnimation(); }, {}),
        sent<KDRIoSetAllLedsWith32BitMask>(
            "32-bit mask", [](auto& c) { c.setAllLedsWith32BitMaskWithLedGroup(0x00010002, {0x7F}); },
            {0x00, 0x01, 0x00, 0x02, 0x7F}),
        sent<KDRIoSetAllLedsWith32BitMask>(
            "32-bit mask with 40 values",
            [](auto& c) { c.setAllLedsWith32BitMaskWithLedGroup(0x3FFFFFFF, counting(40)); },
            after({0x3F, 0xFF, 0xFF, 0xFF}, counting(32))),
        sent<KDRIoSetAllLedsWith8BitMask>(
            "8-bit mask from a 16-bit argument",
            [](auto& c) { c.setAllLedsWith8BitMaskWithLedGroup(0x01FF, counting(10)); }, after({0xFF}, counting(8))),
        sent<KDRIoGetActiveColorPalette>("get palette", [](auto& c) { c.getActiveColorPalette(); }, {}),
        sent<KDRIoSetActiveColorPalette>("palette of 60 bytes",
                                         [](auto& c) { c.setActiveColorPaletteWithRgbIndexBytes(counting(60)); },
                                         counting(48)),
        sent<KDRIoSetActiveColorPalette>("palette of 12 bytes",
                                         [](auto& c) { c.setActiveColorPaletteWithRgbIndexBytes(counting(12)); },
                                         counting(12)),
        sent<KDRIoSetActiveColorPalette>("empty palette",
                                         [](auto& c) { c.setActiveColorPaletteWithRgbIndexBytes({}); }, {}),
        sent<KDRIoGetColorIdentificationReport>(
            "colour identification", [](auto& c) { c.getColorIdentificationReportWithRed(10, 20, 30, 40); },
            {0x0A, 0x14, 0x1E, 0x28}),
        sent<KDRIoLoadColorPalette>("load palette 0x102", [](auto& c) { c.loadColorPaletteWithPaletteIndex(0x102); },
                                    {0x02}),
        sent<KDRIoSaveColorPalette>("save palette 0x1FF", [](auto& c) { c.saveColorPaletteWithPaletteIndex(0x1FF); },
                                    {0xFF}),
        sent<KDRIoReleaseLedRequests>("release LEDs", [](auto& c) { c.releaseLedRequests(); }, {}),

        heard<KDRIoPlayAudioFile>({0x00, 0x05, 0x02}, {5, 2}),
        heard<KDRIoPlayAudioFile>({0x01, 0x05, 0xFF, 0x09}, {0x0105, 255}),
        dropped<KDRIoPlayAudioFile>({}),
        dropped<KDRIoPlayAudioFile>({0x00}),
        dropped<KDRIoPlayAudioFile>({0x00, 0x05}),
        heard<KDRIoGetAudioVolume>({0x40, 0x99}, {0x40}),
        dropped<KDRIoGetAudioVolume>({}),
        heard<KDRIoGetActiveColorPalette>({0x00, 0xFF, 0x00, 0x00}, {{0x00, 0xFF, 0x00, 0x00}}),
        dropped<KDRIoGetActiveColorPalette>({}),
        heard<KDRIoGetColorIdentificationReport>({0x03, 0x50}, {{0x03, 0x50}}),
        heard<KDRIoGetColorIdentificationReport>({}, {{}}),
        acknowledged<KDRIoSetLed>({}),
        acknowledged<KDRIoSetAllLedsWith8BitMask>({0x01, 0x02}),
        acknowledged<KDRIoSetAllLedsWith16BitMask>({}),
        acknowledged<KDRIoSetAllLedsWith32BitMask>({}),
        acknowledged<KDRIoSetAudioVolume>({0x07}),
        acknowledged<KDRIoStopAllAudio>({}),
        acknowledged<KDRIoStartIdleLedAnimation>({}),
        acknowledged<KDRIoSetActiveColorPalette>({}),
        acknowledged<KDRIoLoadColorPalette>({}),
        acknowledged<KDRIoSaveColorPalette>({}),
        acknowledged<KDRIoReleaseLedRequests>({}),
    };
    KDRCommandRig rig;
    for (const auto& example : examples) {
        // Replies have their own length rules. An audio file reply needs three bytes, so 00 05 is
        // dropped, while a fourth byte is ignored. An empty payload is dropped for the active
        // palette but heard as an empty list for the colour identification report.
        example.run(rig);
    }
}

}  // namespace
}  // namespace kdr::test
