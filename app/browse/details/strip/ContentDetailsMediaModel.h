#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// One media item of a program's or an activity's details: where its picture comes from (a web
// address, a photo-library item or a file on this machine; the first present wins) and whether it
// is a video.
struct ContentDetailsMediaModel {
    std::optional<QString> remoteLink;
    std::optional<QString> localAssetId;
    std::optional<QString> localPath;
    bool isVideo = false;
};

}  // namespace kuldar
