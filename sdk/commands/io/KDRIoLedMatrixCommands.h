#pragma once

// The LED-matrix commands of the input and output device (0x1A) of the version 2 robots: the
// compressed frame player, which keeps frames and animations in the robot and plays them, and
// direct drawing on the matrix.
//
// A frame is its index and four bit planes: plane k holds bit k of every pixel's palette index
// (16 colours), bit n of a plane belonging to pixel n; 64-bit planes for 64-pixel frames, 16-bit
// planes for 16-pixel ones. A palette is three bytes (red, green, blue) per colour, at most 16
// colours; its colour count travels separately, as the caller gives it. Frame lists are 16-bit
// frame indexes without a count.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

// Payload classes. Nothing in the system interprets the reason, event and type bytes or the
// layout of the saved animations; they are passed on as the robot sent them.

// Every answer to a frame or header save is heard, with or without a payload: an upload counts
// them, and one answer dropped here would shift every later one onto the wrong request. The frame
// index is absent when the answer is too short to hold one.
struct KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs {
    std::optional<uint16_t> frameIndex;
    static constexpr bool deliversEmptyPayload = true;
    static std::shared_ptr<const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs> read(KDRPayloadReader& reader);
    bool operator==(const KDRIoSaveCompressedFramePlayer16BitFrameResponseArgs&) const = default;
};

struct KDRIoSaveCompressedFramePlayerAnimationResponseArgs {
    uint8_t animationIndex;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRIoSaveCompressedFramePlayerAnimationResponseArgs&) const = default;
};

struct KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseArgs {
    std::vector<uint8_t> savedAnimations;  // the whole payload
    using Layout = KDRLayout<KDRWire::whole>;
    static constexpr bool deliversEmptyPayload = true;
    bool operator==(const KDRIoSaveCompressedFramePlayerAnimationWithoutFramesResponseArgs&) const = default;
};

// An odd last byte is not half an index: it is left out.
struct KDRIoGetCompressedFramePlayerListOfFramesResponseArgs {
    std::vector<uint16_t> frameIndexes;
    using Layout = KDRLayout<KDRWire::u16s>;
    bool operator==(const KDRIoGetCompressedFramePlayerListOfFramesResponseArgs&) const = default;
};

struct KDRIoGetCompressedFramePlayerFrameInfoTypeResponseArgs {
    uint64_t frameInfoType;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRIoGetCompressedFramePlayerFrameInfoTypeResponseArgs&) const = default;
};

struct KDRIoSetCompressedFramePlayerTextScrollingNotifyAsyncArgs {
    uint64_t textScrollingReason;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRIoSetCompressedFramePlayerTextScrollingNotifyAsyncArgs&) const = default;
};

struct KDRIoCompressedFramePlayerAnimationCompleteNotifyAsyncArgs {
    uint8_t completeEvent;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRIoCompressedFramePlayerAnimationCompleteNotifyAsyncArgs&) const = default;
};

// Commands, by id. Coordinates, colours, indexes, speeds and options are sent as given, cut to
// their wire width; the fade option and the rotation are declared 64 bits wide and travel as
// their lowest byte.

KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayerPixel, setCompressedFramePlayerPixel, 45, Response, NoArgs,
                             setCompressedFramePlayerPixelWithX,
                             (uint8_t x, uint8_t y, uint8_t red, uint8_t green, uint8_t blue),
                             .u8(x).u8(y).u8(red).u8(green).u8(blue))

// Three colour bytes for each of 64 pixels.
KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayer, setCompressedFramePlayer, 46, Response, NoArgs,
                             setCompressedFramePlayerWithRgbValues, (const std::vector<uint8_t>& rgbValues),
                             .u8s(rgbValues, 192))

KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayerOneColor, setCompressedFramePlayerOneColor, 47, Response,
                             NoArgs, setCompressedFramePlayerOneColorWithRed,
                             (uint8_t red, uint8_t green, uint8_t blue), .u8(red).u8(green).u8(blue))

KDR_API_COMMAND_WITH_REQUEST(Io, SaveCompressedFramePlayer64BitFrame, saveCompressedFramePlayer64BitFrame, 48,
                             Response, NoArgs, saveCompressedFramePlayer64BitFrameWithFrameIndex,
                             (uint16_t frameIndex, uint64_t colorIndexBit0, uint64_t colorIndexBit1,
                              uint64_t colorIndexBit2, uint64_t colorIndexBit3),
                             .u16(frameIndex).u64(colorIndexBit0).u64(colorIndexBit1).u64(colorIndexBit2)
                                 .u64(colorIndexBit3))

// The colour count is not checked against the palette: a palette of more than 16 colours goes
// out with its full count and its first 16 colours. The frame count is sent as given.
KDR_API_COMMAND_WITH_REQUEST(Io, SaveCompressedFramePlayerAnimation, saveCompressedFramePlayerAnimation, 49,
                             Response, Args, saveCompressedFramePlayerAnimationWithAnimationIndex,
                             (uint8_t animationIndex, uint8_t speedFps, bool isFadeEnabled, uint8_t paletteColorCount,
                              const std::vector<uint8_t>& paletteRgbValues, uint16_t frameCount,
                              const std::vector<uint16_t>& frameIndexes),
                             .u8(animationIndex).u8(speedFps).boolean(isFadeEnabled).u8(paletteColorCount)
                                 .u8s(paletteRgbValues, 48).u16(frameCount).u16s(frameIndexes))

KDR_API_COMMAND_WITH_REQUEST(Io, PlayCompressedFramePlayerAnimation, playCompressedFramePlayerAnimation, 50,
                             Response, NoArgs, playCompressedFramePlayerAnimationWithAnimationIndex,
                             (uint8_t animationIndex), .u8(animationIndex))

KDR_API_COMMAND_WITH_REQUEST(Io, PlayCompressedFramePlayerFrame, playCompressedFramePlayerFrame, 51, Response,
                             NoArgs, playCompressedFramePlayerFrameWithFrameIndex, (uint16_t frameIndex),
                             .u16(frameIndex))

KDR_API_COMMAND(Io, GetCompressedFramePlayerListOfFrames, getCompressedFramePlayerListOfFrames, 52, Response, Args)

KDR_API_COMMAND(Io, DeleteAllCompressedFramePlayerAnimationsAndFrames,
                deleteAllCompressedFramePlayerAnimationsAndFrames, 53, Response, NoArgs)

KDR_API_COMMAND(Io, PauseCompressedFramePlayerAnimation, pauseCompressedFramePlayerAnimation, 54, Response, NoArgs)

KDR_API_COMMAND(Io, ResumeCompressedFramePlayerAnimation, resumeCompressedFramePlayerAnimation, 55, Response, NoArgs)

KDR_API_COMMAND(Io, ResetCompressedFramePlayerAnimation, resetCompressedFramePlayerAnimation, 56, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Io, OverrideCompressedFramePlayerAnimationGlobalSettings,
                             overrideCompressedFramePlayerAnimationGlobalSettings, 57, Response, NoArgs,
                             overrideCompressedFramePlayerAnimationGlobalSettingsWithSpeedFps,
                             (uint8_t speedFps, uint64_t fadeOption), .u8(speedFps).u8(fadeOption))

KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayerFrameRotation, setCompressedFramePlayerFrameRotation, 58,
                             Response, NoArgs, setCompressedFramePlayerFrameRotationWithFrameRotation,
                             (uint64_t frameRotation), .u8(frameRotation))

// The text's length is not limited.
KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayerTextScrolling, setCompressedFramePlayerTextScrolling, 59,
                             Response, NoArgs, setCompressedFramePlayerTextScrollingWithRed,
                             (uint8_t red, uint8_t green, uint8_t blue, uint8_t speed, bool isLoopEnabled,
                              const std::string& text),
                             .u8(red).u8(green).u8(blue).u8(speed).boolean(isLoopEnabled).text(text))

// A message the robot sends by itself when a scrolling text ends, despite its name.
KDR_API_COMMAND(Io, SetCompressedFramePlayerTextScrollingNotify, setCompressedFramePlayerTextScrollingNotify, 60,
                Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Io, DrawCompressedFramePlayerLine, drawCompressedFramePlayerLine, 61, Response, NoArgs,
                             drawCompressedFramePlayerLineWithStartXLocation,
                             (uint8_t startXLocation, uint8_t startYLocation, uint8_t endXLocation,
                              uint8_t endYLocation, uint8_t red, uint8_t green, uint8_t blue),
                             .u8(startXLocation).u8(startYLocation).u8(endXLocation).u8(endYLocation).u8(red)
                                 .u8(green).u8(blue))

KDR_API_COMMAND_WITH_REQUEST(Io, DrawCompressedFramePlayerFill, drawCompressedFramePlayerFill, 62, Response, NoArgs,
                             drawCompressedFramePlayerFillWithStartXLocation,
                             (uint8_t startXLocation, uint8_t startYLocation, uint8_t endXLocation,
                              uint8_t endYLocation, uint8_t red, uint8_t green, uint8_t blue),
                             .u8(startXLocation).u8(startYLocation).u8(endXLocation).u8(endYLocation).u8(red)
                                 .u8(green).u8(blue))

KDR_API_COMMAND(Io, CompressedFramePlayerAnimationCompleteNotify, compressedFramePlayerAnimationCompleteNotify, 63,
                Async, Args)

// The indexes take the animation's frame list from startFrameIndex on; no count, no limit.
KDR_API_COMMAND_WITH_REQUEST(Io, AssignCompressedFramePlayerFramesToAnimation,
                             assignCompressedFramePlayerFramesToAnimation, 64, Response, NoArgs,
                             assignCompressedFramePlayerFramesToAnimationWithAnimationIndex,
                             (uint8_t animationIndex, uint16_t startFrameIndex,
                              const std::vector<uint16_t>& frameIndices),
                             .u8(animationIndex).u16(startFrameIndex).u16s(frameIndices))

KDR_API_COMMAND_WITH_REQUEST(Io, SaveCompressedFramePlayerAnimationWithoutFrames,
                             saveCompressedFramePlayerAnimationWithoutFrames, 65, Response, Args,
                             saveCompressedFramePlayerAnimationWithoutFramesWithAnimationIndex,
                             (uint8_t animationIndex, uint8_t speedFps, bool isFadeEnabled, uint8_t paletteColorCount,
                              const std::vector<uint8_t>& paletteRgbValues, uint16_t totalFrameCount),
                             .u8(animationIndex).u8(speedFps).boolean(isFadeEnabled).u8(paletteColorCount)
                                 .u8s(paletteRgbValues, 48).u16(totalFrameCount))

KDR_API_COMMAND_WITH_REQUEST(Io, SetCompressedFramePlayerSingleCharacter, setCompressedFramePlayerSingleCharacter,
                             66, Response, NoArgs, setCompressedFramePlayerSingleCharacterWithRed,
                             (uint8_t red, uint8_t green, uint8_t blue, uint8_t character),
                             .u8(red).u8(green).u8(blue).u8(character))

KDR_API_COMMAND_WITH_REQUEST(Io, PlayCompressedFramePlayerAnimationWithLoopOption,
                             playCompressedFramePlayerAnimationWithLoopOption, 67, Response, NoArgs,
                             playCompressedFramePlayerAnimationWithLoopOptionWithAnimationIndex,
                             (uint8_t animationIndex, bool isLooping), .u8(animationIndex).boolean(isLooping))

KDR_API_COMMAND(Io, GetCompressedFramePlayerFrameInfoType, getCompressedFramePlayerFrameInfoType, 76, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Io, SaveCompressedFramePlayer16BitFrame, saveCompressedFramePlayer16BitFrame, 77,
                             Response, Args, saveCompressedFramePlayer16BitFrameWithFrameIndex,
                             (uint16_t frameIndex, uint16_t colorIndexBit0, uint16_t colorIndexBit1,
                              uint16_t colorIndexBit2, uint16_t colorIndexBit3),
                             .u16(frameIndex).u16(colorIndexBit0).u16(colorIndexBit1).u16(colorIndexBit2)
                                 .u16(colorIndexBit3))
