#pragma once

#include "firmware/app/CMSContentVersion.h"
#include "firmware/app/FullFirmwareFileInfoModel.h"

#include <optional>

namespace kuldar::firmware {

// Whether one processor's firmware must, may or cannot be updated, given the newest firmware on
// offer for it and the version the robot reported.
struct FirmwarePathDecision {
    // -1 the robot is too old for this firmware, 0 an update is due, 1 none.
    int result = 1;
    // Whether there was a firmware version to compare with; only then is the robot's version
    // recorded as the processor's current one.
    bool compared = false;
    // The version to record as the newest on offer: the version from which the update becomes
    // optional when that applies, else the newest. None when the robot's version is unknown.
    std::optional<CMSContentVersion> reported;
    // The robot may skip an update that exists.
    bool optionalUpdate = false;

    static FirmwarePathDecision decide(const FullFirmwareFileInfoModel& newest,
                                       const std::optional<CMSContentVersion>& robot);
};

}  // namespace kuldar::firmware
