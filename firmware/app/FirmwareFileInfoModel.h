#pragma once

#include <optional>
#include <string>

namespace kuldar::firmware {

// One firmware file of a robot: a bundled file of the local manifest, or a hosted one the
// content-pack service offers. Every field may be absent.
struct FirmwareFileInfoModel {
    // The path key: "v1path", "nordicimagepath", "stimagepath", "nordicmetadatapath" or
    // "stmetadatapath".
    std::optional<std::string> path;
    // "major.minor.revision".
    std::optional<std::string> version;
    // A bundled file's name with its extension, or a hosted file's address.
    std::optional<std::string> filename;
    // Robots at or above this version may skip the update.
    std::optional<std::string> versionAtWhichUpdateIsOptional;
    // Robots below this version are too old for this update.
    std::optional<std::string> minVersion;
    // A hosted file's SHA-256 as the service publishes it (hex); a hosted file without one is
    // never used.
    std::optional<std::string> sha256 = std::nullopt;

    friend bool operator==(const FirmwareFileInfoModel&, const FirmwareFileInfoModel&) = default;
};

}  // namespace kuldar::firmware
