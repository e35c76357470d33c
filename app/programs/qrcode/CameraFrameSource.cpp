#include "app/programs/qrcode/CameraFrameSource.h"

#include <QCamera>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QVideoFrame>
#include <QVideoSink>

namespace kuldar {

CameraFrameSource::CameraFrameSource(QObject* parent) : QRFrameSource(parent) {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (device.isNull()) return;
    camera_ = std::make_unique<QCamera>(device);
    session_ = std::make_unique<QMediaCaptureSession>();
    sink_ = std::make_unique<QVideoSink>();
    session_->setCamera(camera_.get());
    session_->setVideoSink(sink_.get());
    connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &CameraFrameSource::frameChanged);
}

CameraFrameSource::~CameraFrameSource() {
    if (camera_) camera_->stop();
    if (session_) {
        session_->setVideoSink(nullptr);
        session_->setCamera(nullptr);
    }
}

bool CameraFrameSource::isAvailable() const { return camera_ != nullptr; }

void CameraFrameSource::start() {
    if (camera_) camera_->start();
}

void CameraFrameSource::stop() {
    if (camera_) camera_->stop();
}

bool CameraFrameSource::isActive() const { return camera_ && camera_->isActive(); }

void CameraFrameSource::frameChanged(const QVideoFrame& frame) {
    if (!frame.isValid() || !isActive()) return;
    const QImage image = frame.toImage();
    if (!image.isNull()) emit frameArrived(image);
}

}  // namespace kuldar
