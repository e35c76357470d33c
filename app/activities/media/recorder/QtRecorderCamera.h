#pragma once

#include "app/activities/media/recorder/RecorderCamera.h"

#include <QHash>
#include <QObject>

#include <memory>

class QAudioInput;
class QCamera;
class QImageCapture;
class QMediaCaptureSession;
class QMediaRecorder;
class QVideoFrame;
class QVideoSink;

namespace kuldar {

// The computer's default camera and microphone through QtMultimedia: the live picture through a
// video sink, photos through an image capture, QuickTime movies through a media recorder.
class QtRecorderCamera : public QObject, public RecorderCamera {
    Q_OBJECT
public:
    QtRecorderCamera();
    ~QtRecorderCamera() override;

    bool hasVideoInput() const override;
    bool hasAudioInput() const override;
    bool supportsPreset(Preset preset) const override;
    void setPreset(Preset preset) override;
    Preset preset() const override { return preset_; }
    void setFrameHandler(FrameHandler handler) override { frameHandler_ = std::move(handler); }
    void startRunning() override;
    void stopRunning() override;
    bool isRunning() const override;
    void captureStill(StillCompletion completion) override;
    void setRecordingFinished(RecordingFinished handler) override { recordingFinished_ = std::move(handler); }
    void startRecording(const QString& path) override;
    void stopRecording() override;
    bool isRecording() const override;

private:
    void frameChanged(const QVideoFrame& frame);
    void imageCaptured(int id, const QImage& image);
    void captureFailed(int id, const QString& message);
    void recorderStopped();
    void recorderFailed(const QString& message);
    void finishRecording(const std::optional<Error>& error);

    std::unique_ptr<QCamera> camera_;
    std::unique_ptr<QAudioInput> audio_;
    std::unique_ptr<QMediaCaptureSession> session_;
    std::unique_ptr<QVideoSink> sink_;
    std::unique_ptr<QImageCapture> imageCapture_;
    std::unique_ptr<QMediaRecorder> recorder_;
    Preset preset_ = Preset::Photo;
    FrameHandler frameHandler_;
    RecordingFinished recordingFinished_;
    QHash<int, StillCompletion> stills_;
    QString recordingPath_;
    bool recording_ = false;
    std::optional<Error> recordingError_;
};

}  // namespace kuldar
