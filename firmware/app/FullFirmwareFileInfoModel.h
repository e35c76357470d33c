#pragma once

#include "firmware/app/FirmwareFileInfoModel.h"

#include <optional>

namespace kuldar::firmware {

// The newest firmware of one update path: its image and its metadata file, each of which may be
// absent, and whether the service hosts exactly the bundled version.
struct FullFirmwareFileInfoModel {
    std::optional<FirmwareFileInfoModel> fileInfoModel;
    std::optional<FirmwareFileInfoModel> metadataInfoModel;
    bool remoteVersionMatchesLocalVersion = false;
};

}  // namespace kuldar::firmware
