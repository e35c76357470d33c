#pragma once

#include "app/activities/media/recorder/RecorderCamera.h"
#include "app/platform/MediaEngine.h"

#include <QHash>
#include <QObject>

#include <memory>

namespace kuldar {

// The computer's default camera and microphone through the media module: the live picture, photos
// and QuickTime movies. Without the media module it is a computer without a camera (and says why
// in the log, once).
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
    void frameChanged(const MediaFrame& frame);
    void imageCaptured(int id, const QImage& image);
    void captureFailed(int id, const QString& message);
    void recorderStopped();
    void recorderFailed(const QString& message);
    void finishRecording(const std::optional<Error>& error);

    bool hasCamera() const { return camera_ && camera_->hasCamera(); }

    // Null without the media module.
    std::unique_ptr<MediaCamera> camera_;
    Preset preset_ = Preset::Photo;
    FrameHandler frameHandler_;
    RecordingFinished recordingFinished_;
    QHash<int, StillCompletion> stills_;
    QString recordingPath_;
    bool recording_ = false;
    std::optional<Error> recordingError_;
};

}  // namespace kuldar
