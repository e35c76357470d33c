#pragma once

#include "firmware/app/FirmwareFileInfoModel.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kuldar::firmware {

// The firmware files of one robot model in the local manifest.
struct FirmwareRobotModel {
    // The model's upper-case type string of the robot model table ("KEST").
    std::string robotType;
    std::vector<FirmwareFileInfoModel> files;

    // With two or more files, the first whose path key is `path`; with exactly one, that file
    // whatever its key (a one-file entry answers every lookup); none otherwise.
    std::optional<FirmwareFileInfoModel> fileInfoForPath(std::string_view path) const;

    std::optional<FirmwareFileInfoModel> mainFirmwareInfo() const { return fileInfoForPath("nordicimagepath"); }
    std::optional<FirmwareFileInfoModel> secondaryFirmwareInfo() const { return fileInfoForPath("stimagepath"); }
    std::optional<FirmwareFileInfoModel> mainMetadataInfo() const { return fileInfoForPath("nordicmetadatapath"); }
    std::optional<FirmwareFileInfoModel> secondaryMetadataInfo() const { return fileInfoForPath("stmetadatapath"); }
};

}  // namespace kuldar::firmware
