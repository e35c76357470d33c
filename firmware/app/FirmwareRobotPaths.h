#pragma once

#include "firmware/app/FirmwareUpdatePath.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kuldar::firmware {

// Where the firmware of one robot model comes from: its content-pack product, the content pack
// of each update path, and the path keys of its image and metadata files. A path without a chip
// path key has no file and never needs an update. Any value of RobotType (including those
// beyond the table, which count as the first generation) and any path answer.
class FirmwareRobotPaths {
public:
    static std::optional<std::string> productSlug(int robotType);
    static std::optional<std::string> contentPackSlug(int robotType, uint32_t path);
    static std::optional<std::string> chipPath(int robotType, uint32_t path);
    static std::optional<std::string> metadataPath(int robotType, uint32_t path);
};

}  // namespace kuldar::firmware
