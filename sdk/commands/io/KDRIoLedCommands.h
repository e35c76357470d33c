#pragma once

// The LED, audio and colour palette commands of the input and output device (0x1A) of the
// version 2 robots: single LEDs, LEDs selected by a bit mask of 8, 16 or 32 bits, the idle LED
// animation, audio files and volume, and the colour palettes of the colour sensor.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <vector>

// Payload classes.

// Also what the robot sends by itself when it plays a sound.
struct KDRIoPlayAudioFileAsyncArgs {
    uint16_t startingSector;
    uint64_t audioPlaybackMode;  // byte 2
    using Layout = KDRLayout<KDRWire::u16, KDRWire::u8>;
    bool operator==(const KDRIoPlayAudioFileAsyncArgs&) const = default;
};

struct KDRIoGetAudioVolumeResponseArgs {
    uint8_t audioVolume;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRIoGetAudioVolumeResponseArgs&) const = default;
};

struct KDRIoGetActiveColorPaletteResponseArgs {
    std::vector<uint8_t> rgbIndexBytes;  // the whole payload; its layout is the robot's
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRIoGetActiveColorPaletteResponseArgs&) const = default;
};

// An empty report is still a report.
struct KDRIoGetColorIdentificationReportResponseArgs {
    std::vector<uint8_t> indexConfidenceByte;  // the whole payload; its layout is the robot's
    using Layout = KDRLayout<KDRWire::whole>;
    static constexpr bool deliversEmptyPayload = true;
    bool operator==(const KDRIoGetColorIdentificationReportResponseArgs&) const = default;
};

// Commands, by id. In the three set-all-LEDs commands bit n of the mask selects LED n and one
// brightness byte follows for each set bit; the values are cut to 8, 16 or 32 and never counted
// against the mask. The 8-bit mask is taken from a 16-bit argument. Palette indexes and playback
// modes are declared 64 bits wide and travel as their lowest byte.

KDR_API_COMMAND_WITH_REQUEST(Io, SetLed, setLed, 4, Response, NoArgs, setLedWithLedIndex,
                             (uint8_t ledIndex, uint8_t red, uint8_t green, uint8_t blue),
                             .u8(ledIndex).u8(red).u8(green).u8(blue))

KDR_API_COMMAND_WITH_REQUEST(Io, PlayAudioFile, playAudioFile, 7, Async, Args, playAudioFileWithStartingSector,
                             (uint16_t startingSector, uint64_t audioPlaybackMode),
                             .u16(startingSector).u8(audioPlaybackMode))

KDR_API_COMMAND_WITH_REQUEST(Io, SetAudioVolume, setAudioVolume, 8, Response, NoArgs, setAudioVolumeWithAudioVolume,
                             (uint8_t audioVolume), .u8(audioVolume))

KDR_API_COMMAND(Io, GetAudioVolume, getAudioVolume, 9, Response, Args)

KDR_API_COMMAND(Io, StopAllAudio, stopAllAudio, 10, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Io, SetAllLedsWith16BitMask, setAllLedsWith16BitMask, 14, Response, NoArgs,
                             setAllLedsWith16BitMaskWithLedGroup,
                             (uint16_t ledGroup, const std::vector<uint8_t>& ledBrightnessValues),
                             .u16(ledGroup).u8s(ledBrightnessValues, 16))

KDR_API_COMMAND(Io, StartIdleLedAnimation, startIdleLedAnimation, 25, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Io, SetAllLedsWith32BitMask, setAllLedsWith32BitMask, 26, Response, NoArgs,
                             setAllLedsWith32BitMaskWithLedGroup,
                             (uint32_t ledGroup, const std::vector<uint8_t>& ledBrightnessValues),
                             .u32(ledGroup).u8s(ledBrightnessValues, 32))

KDR_API_COMMAND_WITH_REQUEST(Io, SetAllLedsWith8BitMask, setAllLedsWith8BitMask, 28, Response, NoArgs,
                             setAllLedsWith8BitMaskWithLedGroup,
                             (uint16_t ledGroup, const std::vector<uint8_t>& ledBrightnessValues),
                             .u8(ledGroup).u8s(ledBrightnessValues, 8))

KDR_API_COMMAND(Io, GetActiveColorPalette, getActiveColorPalette, 68, Response, Args)

// The application packs four bytes per colour (index, red, green, blue): at most 12 colours.
KDR_API_COMMAND_WITH_REQUEST(Io, SetActiveColorPalette, setActiveColorPalette, 69, Response, NoArgs,
                             setActiveColorPaletteWithRgbIndexBytes, (const std::vector<uint8_t>& rgbIndexBytes),
                             .u8s(rgbIndexBytes, 48))

KDR_API_COMMAND_WITH_REQUEST(Io, GetColorIdentificationReport, getColorIdentificationReport, 70, Response, Args,
                             getColorIdentificationReportWithRed,
                             (uint8_t red, uint8_t green, uint8_t blue, uint8_t confidenceThreshold),
                             .u8(red).u8(green).u8(blue).u8(confidenceThreshold))

KDR_API_COMMAND_WITH_REQUEST(Io, LoadColorPalette, loadColorPalette, 71, Response, NoArgs,
                             loadColorPaletteWithPaletteIndex, (uint64_t paletteIndex), .u8(paletteIndex))

KDR_API_COMMAND_WITH_REQUEST(Io, SaveColorPalette, saveColorPalette, 72, Response, NoArgs,
                             saveColorPaletteWithPaletteIndex, (uint64_t paletteIndex), .u8(paletteIndex))

KDR_API_COMMAND(Io, ReleaseLedRequests, releaseLedRequests, 78, Response, NoArgs)
