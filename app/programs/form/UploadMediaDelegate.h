#pragma once

#include <QString>

namespace kuldar {

class ViewController;

// A screen that takes a chosen picture or video, checks it and uploads it: by the file's address
// or by its local identifier (a file path on the desktop). The length is the video's in seconds,
// zero for a picture.
class UploadMediaDelegate {
public:
    virtual ~UploadMediaDelegate() = default;
    virtual void validateContentAndUploadMediaWithUrl(const QString& url, double videoLength, ViewController* presenter) = 0;
    virtual void validateContentAndUploadMediaWithAssetId(const QString& assetId, double videoLength, ViewController* presenter) = 0;
};

}  // namespace kuldar
