#pragma once

#include "firmware/app/CMSContentVersion.h"
#include "firmware/app/FirmwareUpdateAnalytics.h"

#include <optional>

namespace kuldar::firmware {

// What the last firmware check found: the robot's version and the version on offer of each
// processor (none when not looked at), and whether an update is due.
struct FirmwareUpdateInfo {
    std::optional<CMSContentVersion> currentVersionNordic;
    std::optional<CMSContentVersion> latestVersionNordic;
    std::optional<CMSContentVersion> currentVersionST;
    std::optional<CMSContentVersion> latestVersionST;
    bool hasUpdate = false;

    FirmwareUpdateAnalytics analyticsDictionary() const;
};

}  // namespace kuldar::firmware
