#pragma once

#include "app/platform/MediaEngine.h"
#include "app/programs/qrcode/QRFrameSource.h"

#include <memory>

namespace kuldar {

// The computer's default camera through the media module: its frames, as pictures, while
// started. Without the media module it is unavailable, as without a camera.
class CameraFrameSource : public QRFrameSource {
    Q_OBJECT
public:
    explicit CameraFrameSource(QObject* parent = nullptr);
    ~CameraFrameSource() override;

    bool isAvailable() const override;
    void start() override;
    void stop() override;
    bool isActive() const override;

private:
    void frameChanged(const MediaFrame& frame);

    // Null without a camera.
    std::unique_ptr<MediaCamera> camera_;
};

}  // namespace kuldar
