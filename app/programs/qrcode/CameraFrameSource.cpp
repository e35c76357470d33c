/*
 * Passes pictures from the media engine's camera on as frameArrived signals. The constructor
 * settles availability once: without an engine or a camera, camera_ stays null and start and stop
 * do nothing.
 */
#include "app/programs/qrcode/CameraFrameSource.h"

#include "app/platform/MediaModule.h"

namespace kuldar {

CameraFrameSource::CameraFrameSource(QObject* parent) : QRFrameSource(parent) {
    MediaEngine* media = MediaModule::engine();
    if (!media) return;
    camera_ = media->createCamera(false);
    if (!camera_->hasCamera()) {
        camera_.reset();
        return;
    }
    camera_->setListener({[this](const MediaFrame& frame) { frameChanged(frame); }, {}, {}, {}, {}});
}

CameraFrameSource::~CameraFrameSource() {
    if (!camera_) return;
    // The listener captures this object, so it is cleared before the stop, which could otherwise
    // deliver a frame during destruction.
    camera_->setListener({});
    camera_->stop();
}

bool CameraFrameSource::isAvailable() const { return camera_ != nullptr; }

void CameraFrameSource::start() {
    if (camera_) camera_->start();
}

void CameraFrameSource::stop() {
    if (camera_) camera_->stop();
}

bool CameraFrameSource::isActive() const { return camera_ && camera_->isActive(); }

void CameraFrameSource::frameChanged(const MediaFrame& frame) {
    // Frames that arrive while the camera is inactive are dropped, as are empty pictures.
    if (!isActive() || frame.image.isNull()) return;
    emit frameArrived(frame.image);
}

}  // namespace kuldar
