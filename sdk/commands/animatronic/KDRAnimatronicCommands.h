/*
 * Declares the payload classes and command objects for one device. Each row below expands to a
 * listener interface, a command class and its WithTarget twin. The macro builds the payload class
 * name from device, operation and kind, so a struct here must match its row's name and stand above
 * it. Requests go out through the command object; a response or an unprompted message comes back
 * under the same device and command ids and reaches the listeners, with a payload object only in
 * rows marked Args.
 */
#pragma once

// The animatronic device (0x17) of the character robots: stored animations, the dome head, the
// legs and trophy mode.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>

// Payload classes.

struct KDRAnimatronicPlayAnimationCompleteNotifyAsyncArgs {
    // As wide as the index that playAnimationWithAnimationIndex takes, so a listener can compare
    // the two directly.
    uint16_t animationIndex;
    using Layout = KDRLayout<KDRWire::u16>;
    bool operator==(const KDRAnimatronicPlayAnimationCompleteNotifyAsyncArgs&) const = default;
};

// Answers getHeadPosition. The response to setHeadPosition is a NoArgs row, so its listeners get
// no position from it.
struct KDRAnimatronicGetHeadPositionResponseArgs {
    float headPosition;
    using Layout = KDRLayout<KDRWire::f32>;
    // Compares the float exactly, without a tolerance, and a NaN position is unequal even to
    // itself.
    bool operator==(const KDRAnimatronicGetHeadPositionResponseArgs&) const = default;
};

// Same shape as the head's payload but a type of its own, because the row looks it up by name.
struct KDRAnimatronicGetLegPositionResponseArgs {
    float legPosition;
    using Layout = KDRLayout<KDRWire::f32>;
    bool operator==(const KDRAnimatronicGetLegPositionResponseArgs&) const = default;
};

struct KDRAnimatronicGetLegActionResponseArgs {
    // Filled from one wire byte, so a received id lies between 0 and 255 despite the wider type. A
    // request is cut the same way: 258 travels as 2.
    uint64_t actionId;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRAnimatronicGetLegActionResponseArgs&) const = default;
};

// Belongs to an Async row: the robot sends it by itself under command 38, while the answer to
// getLegAction comes under 37.
struct KDRAnimatronicLegActionCompleteNotifyAsyncArgs {
    uint64_t actionId;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRAnimatronicLegActionCompleteNotifyAsyncArgs&) const = default;
};

// Carries the state that the NoArgs response to enableTrophyMode does not. Its command object is
// registered under (0x17 << 8) | 46 = 5934.
struct KDRAnimatronicGetTrophyModeEnabledResponseArgs {
    bool isEnabled;
    using Layout = KDRLayout<KDRWire::boolean>;
    bool operator==(const KDRAnimatronicGetTrophyModeEnabledResponseArgs&) const = default;
};

// Commands, by id. The leg action id is declared 64 bits wide and travels as its lowest byte.

KDR_API_COMMAND_WITH_REQUEST(Animatronic, PlayAnimation, playAnimation, 5, Response, NoArgs,
                             playAnimationWithAnimationIndex, (uint16_t animationIndex), .u16(animationIndex))

KDR_API_COMMAND_WITH_REQUEST(Animatronic, PerformLegAction, performLegAction, 13, Response, NoArgs,
                             performLegActionWithActionId, (uint64_t actionId), .u8(actionId))

KDR_API_COMMAND_WITH_REQUEST(Animatronic, SetHeadPosition, setHeadPosition, 15, Response, NoArgs,
                             setHeadPositionWithHeadPosition, (float headPosition), .f32(headPosition))

KDR_API_COMMAND(Animatronic, PlayAnimationCompleteNotify, playAnimationCompleteNotify, 17, Async, Args)

KDR_API_COMMAND(Animatronic, GetHeadPosition, getHeadPosition, 20, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Animatronic, SetLegPosition, setLegPosition, 21, Response, NoArgs,
                             setLegPositionWithLegPosition, (float legPosition), .f32(legPosition))

KDR_API_COMMAND(Animatronic, GetLegPosition, getLegPosition, 22, Response, Args)

KDR_API_COMMAND(Animatronic, GetLegAction, getLegAction, 37, Response, Args)

KDR_API_COMMAND(Animatronic, LegActionCompleteNotify, legActionCompleteNotify, 38, Async, Args)

KDR_API_COMMAND_WITH_REQUEST(Animatronic, EnableLegActionNotify, enableLegActionNotify, 42, Response, NoArgs,
                             enableLegActionNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Animatronic, StopAnimation, stopAnimation, 43, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Animatronic, EnableIdleAnimations, enableIdleAnimations, 44, Response, NoArgs,
                             enableIdleAnimationsWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND_WITH_REQUEST(Animatronic, EnableTrophyMode, enableTrophyMode, 45, Response, NoArgs,
                             enableTrophyModeWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Animatronic, GetTrophyModeEnabled, getTrophyModeEnabled, 46, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Animatronic, EnableHeadResetToZeroNotify, enableHeadResetToZeroNotify, 57, Response,
                             NoArgs, enableHeadResetToZeroNotifyWithIsEnabled, (bool isEnabled), .boolean(isEnabled))

KDR_API_COMMAND(Animatronic, HeadResetToZeroNotify, headResetToZeroNotify, 58, Async, NoArgs)
