#pragma once

// The firmware device (0x1D) of the version 2 robots: pending updates, the running application,
// the updatable processors and a reset with a chosen strategy. Flags, application ids, processor
// ids and strategies are the robot firmware's numbers, passed through unread.
#include "sdk/commands/core/KDRAPICommand.h"

#include <cstdint>
#include <vector>

// Payload classes.

struct KDRFirmwareGetPendingUpdateFlagsResponseArgs {
    uint32_t updateFlags;
    using Layout = KDRLayout<KDRWire::u32>;
    bool operator==(const KDRFirmwareGetPendingUpdateFlagsResponseArgs&) const = default;
};

struct KDRFirmwareGetCurrentApplicationIdResponseArgs {
    uint64_t applicationId;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRFirmwareGetCurrentApplicationIdResponseArgs&) const = default;
};

struct KDRFirmwareSetPendingUpdateForProcessorsResponseArgs {
    uint64_t resetStrategyRecommendation;
    using Layout = KDRLayout<KDRWire::u8>;
    bool operator==(const KDRFirmwareSetPendingUpdateForProcessorsResponseArgs&) const = default;
};

struct KDRFirmwareGetPendingUpdateForProcessorsResponseArgs {
    std::vector<uint8_t> processorIds;  // the whole payload: a run of ids with no count
    using Layout = KDRLayout<KDRWire::whole>;
    bool operator==(const KDRFirmwareGetPendingUpdateForProcessorsResponseArgs&) const = default;
};

// Commands, by id. Processor lists go out as plain runs of at most 255 bytes; the reset strategy
// is declared 64 bits wide and travels as its lowest byte.

KDR_API_COMMAND(Firmware, GetPendingUpdateFlags, getPendingUpdateFlags, 13, Response, Args)

KDR_API_COMMAND(Firmware, GetCurrentApplicationId, getCurrentApplicationId, 21, Response, Args)

// The robot's lists are not read: the response only acknowledges.
KDR_API_COMMAND(Firmware, GetAllUpdatableProcessors, getAllUpdatableProcessors, 22, Response, NoArgs)

KDR_API_COMMAND(Firmware, GetVersionForUpdatableProcessors, getVersionForUpdatableProcessors, 24, Response, NoArgs)

KDR_API_COMMAND_WITH_REQUEST(Firmware, SetPendingUpdateForProcessors, setPendingUpdateForProcessors, 26, Response,
                             Args, setPendingUpdateForProcessorsWithProcessorIds,
                             (const std::vector<uint8_t>& processorIds), .u8s(processorIds, 255))

KDR_API_COMMAND(Firmware, GetPendingUpdateForProcessors, getPendingUpdateForProcessors, 27, Response, Args)

KDR_API_COMMAND_WITH_REQUEST(Firmware, ResetWithParameters, resetWithParameters, 28, Response, NoArgs,
                             resetWithParametersWithResetStrategy, (uint64_t resetStrategy), .u8(resetStrategy))

KDR_API_COMMAND_WITH_REQUEST(Firmware, ClearPendingUpdateProcessors, clearPendingUpdateProcessors, 38, Response,
                             NoArgs, clearPendingUpdateProcessorsWithProcessorIds,
                             (const std::vector<uint8_t>& processorIds), .u8s(processorIds, 255))
