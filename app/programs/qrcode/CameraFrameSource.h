#pragma once

#include "app/programs/qrcode/QRFrameSource.h"

#include <memory>

class QCamera;
class QMediaCaptureSession;
class QVideoFrame;
class QVideoSink;

namespace kuldar {

// The computer's default camera through QtMultimedia: its frames, as pictures, while started.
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
    void frameChanged(const QVideoFrame& frame);

    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
};

}  // namespace kuldar
