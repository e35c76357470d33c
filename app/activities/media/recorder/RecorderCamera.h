#pragma once

#include "app/platform/Error.h"

#include <QByteArray>
#include <QImage>
#include <QString>

#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

// The camera recorder's capture pipeline: a live picture, still photos as JPEG and movies written
// to a file. The application's is QtRecorderCamera (the media module); tests install a fake. A missing
// camera or microphone is simply left out: the pipeline runs without it.
//
// Main thread; every callback comes on the main thread.
class RecorderCamera {
public:
    // The capture sizes the recorder asks for, best first.
    enum class Preset { Hd1920x1080, Hd1280x720, Photo };
    using StillCompletion = std::function<void(const QByteArray& jpeg, const std::optional<Error>& error)>;
    using RecordingFinished = std::function<void(const QString& path, const std::optional<Error>& error)>;
    using FrameHandler = std::function<void(const QImage& frame)>;
    using Factory = std::function<std::unique_ptr<RecorderCamera>()>;

    virtual ~RecorderCamera() = default;

    // The installed factory's camera, else the application's.
    static std::unique_ptr<RecorderCamera> make();
    // None puts the application's back.
    static void installFactory(Factory factory);

    virtual bool hasVideoInput() const = 0;
    virtual bool hasAudioInput() const = 0;
    virtual bool supportsPreset(Preset preset) const = 0;
    virtual void setPreset(Preset preset) = 0;
    virtual Preset preset() const = 0;

    // Each live picture while running.
    virtual void setFrameHandler(FrameHandler handler) = 0;
    virtual void startRunning() = 0;
    virtual void stopRunning() = 0;
    virtual bool isRunning() const = 0;

    // One photo: its JPEG bytes, or why there is none. Exactly one answer per call.
    virtual void captureStill(StillCompletion completion) = 0;
    // Records to `path` until stopRecording; the handler hears of the finished file, or why it
    // could not be written, exactly once per recording.
    virtual void setRecordingFinished(RecordingFinished handler) = 0;
    virtual void startRecording(const QString& path) = 0;
    virtual void stopRecording() = 0;
    virtual bool isRecording() const = 0;

    // The error of a capture without a camera.
    static Error noCameraError();
};

}  // namespace kuldar
