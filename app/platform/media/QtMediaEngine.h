#pragma once

#include "app/platform/MediaEngine.h"

namespace kuldar {

// The media module's engine: QtMultimedia's players and capture sessions, and GStreamer's
// conversion to MPEG-4.
class QtMediaEngine : public MediaEngine {
public:
    std::unique_ptr<MediaPlayback> createPlayback(bool withSound, bool withPictures) override;
    std::unique_ptr<MediaCamera> createCamera(bool withCapture) override;
    bool hasCamera() const override;
    bool transcodeToMpeg4(const QString& input, const QString& output) override;
};

}  // namespace kuldar
