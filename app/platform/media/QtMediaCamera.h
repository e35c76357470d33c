#pragma once

#include "app/platform/MediaEngine.h"

#include <memory>

class QAudioInput;
class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;
class QVideoSink;

namespace kuldar {

// The default camera through QtMultimedia's capture session: the live picture through a video
// sink and, for capture, the default microphone, an image capture and a media recorder.
class QtMediaCamera : public MediaCamera {
public:
    explicit QtMediaCamera(bool withCapture);
    ~QtMediaCamera() override;

    void setListener(Listener listener) override { listener_ = std::move(listener); }
    bool hasCamera() const override { return camera_ != nullptr; }
    bool hasMicrophone() const override { return audio_ != nullptr; }
    bool supportsResolution(QSize size) const override;
    void selectResolution(QSize size) override;
    void start() override;
    void stop() override;
    bool isActive() const override;
    int capture(QString* error) override;
    void record(const QUrl& location) override;
    void stopRecording() override;
    bool isRecorderStopped() const override;
    int recorderError() const override;
    QUrl recordedLocation() const override;

private:
    void makeCamera();
    void makeCapture();

    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QAudioInput> audio_;
    std::unique_ptr<QImageCapture> imageCapture_;
    std::unique_ptr<QMediaRecorder> recorder_;
    Listener listener_;
};

}  // namespace kuldar
