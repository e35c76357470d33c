#pragma once

#include "firmware/app/FirmwareRobotModel.h"

#include <filesystem>
#include <map>
#include <string>
#include <string_view>

namespace kuldar::firmware {

// The local firmware manifest: the bundled firmware files of each robot model, by type string.
class FirmwareManifestModel {
public:
    using Robots = std::map<std::string, FirmwareRobotModel, std::less<>>;

    FirmwareManifestModel() = default;
    static FirmwareManifestModel initWithRobots(Robots robots);

    // Reads the manifest's JSON text: an array of robot entries, each stored under its type
    // string (a later entry of the same type replaces an earlier one). An entry that does not map
    // (not an object, no type string, a field of the wrong kind) is skipped; text that is not a
    // JSON array gives an empty manifest. Never throws.
    static FirmwareManifestModel parse(std::string_view text);
    // The manifest file; a missing or unreadable file gives an empty manifest.
    static FirmwareManifestModel parseFile(const std::filesystem::path& file);

    const Robots& robots() const { return robots_; }
    // The entry of the type string, or none.
    const FirmwareRobotModel* manifestForRobotType(std::string_view robotType) const;

private:
    explicit FirmwareManifestModel(Robots robots) : robots_(std::move(robots)) {}

    Robots robots_;
};

}  // namespace kuldar::firmware
