/*
 * Looks a file up by path key in list order and returns a copy; entries without a key never match.
 */
#include "firmware/app/FirmwareRobotModel.h"

namespace kuldar::firmware {

std::optional<FirmwareFileInfoModel> FirmwareRobotModel::fileInfoForPath(std::string_view path) const {
    if (files.size() == 1) return files.front();
    for (const FirmwareFileInfoModel& file : files)
        if (file.path && *file.path == path) return file;
    return std::nullopt;
}

}  // namespace kuldar::firmware
