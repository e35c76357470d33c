#pragma once

#include <optional>
#include <string>

namespace kuldar::firmware {

// The properties of the analytics event of a firmware check, before the application names them
// with its vocabulary: whether an update exists, and the text of each version that was set.
struct FirmwareUpdateAnalytics {
    bool needsUpdate = false;
    std::optional<std::string> currentVersionNordic;
    std::optional<std::string> latestVersionNordic;
    std::optional<std::string> currentVersionST;
    std::optional<std::string> latestVersionST;

    friend bool operator==(const FirmwareUpdateAnalytics&, const FirmwareUpdateAnalytics&) = default;
};

}  // namespace kuldar::firmware
