#pragma once

#include "app/platform/MediaEngine.h"

namespace kuldar {

// The media module's engine: QtMultimedia's players and capture sessions.
class QtMediaEngine : public MediaEngine {
public:
    std::unique_ptr<MediaPlayback> createPlayback(bool withSound, bool withPictures) override;
    std::unique_ptr<MediaCamera> createCamera(bool withCapture) override;
    bool hasCamera() const override;
};

}  // namespace kuldar
