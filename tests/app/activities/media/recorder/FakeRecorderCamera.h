/*
 * Stands in for camera hardware in tests, keeping what it is asked for and answering when the test
 * says so. The test reaches the newest instance through a static pointer, because the code under
 * test owns the camera. A photo request waits in a queue until it is delivered or failed by hand,
 * while stopping a recording writes the file at once and posts the report to the main queue, so
 * that queue must run before the handler is called.
 */
#pragma once

#include "app/activities/media/recorder/RecorderCamera.h"
#include "link/platform/MainQueue.h"

#include <QBuffer>
#include <QFile>
#include <QList>

#include <memory>

namespace kuldar::test {

// A camera the test drives: presets it claims, photos it hands over when told, and recordings
// that become a small QuickTime file when stopped, reported on the main queue as the real one
// reports them.
class FakeRecorderCamera : public RecorderCamera {
public:
    static inline FakeRecorderCamera* last = nullptr;

    FakeRecorderCamera() { last = this; }
    ~FakeRecorderCamera() override {
        *alive = false;
        // When two cameras overlap, destroying the older one must not clear the pointer to the
        // newer.
        if (last == this) last = nullptr;
    }

    bool hasVideoInput() const override { return video; }
    bool hasAudioInput() const override { return audio; }
    bool supportsPreset(Preset preset) const override { return supported.contains(preset); }
    void setPreset(Preset preset) override { preset_ = preset; }
    Preset preset() const override { return preset_; }
    void setFrameHandler(FrameHandler handler) override { frames = std::move(handler); }
    void startRunning() override { running = true; }
    void stopRunning() override { running = false; }
    bool isRunning() const override { return running; }
    void captureStill(StillCompletion completion) override { stills.append(std::move(completion)); }
    void setRecordingFinished(RecordingFinished handler) override { finished = std::move(handler); }
    void startRecording(const QString& path) override {
        recordingPath = path;
        recording = true;
        paths.append(path);
    }
    void stopRecording() override {
        recording = false;
        QFile file(recordingPath);
        // The length of 20 is given because the literal holds zero bytes, where a QByteArray
        // without a length would end. With 64 filler bytes the file is 84 bytes long.
        if (file.open(QIODevice::WriteOnly)) file.write(QByteArray("\0\0\0\x14" "ftypqt  \0\0\0\0qt  ", 20) + QByteArray(64, 'm'));
        file.close();
        const QString path = recordingPath;
        const std::optional<Error> error = recordingError;
        // Path and error are copied at the stop, so recordingError must be set before it. The
        // shared flag outlives the camera and is tested first, since finished is gone once the
        // camera is.
        MainQueue::shared().post([this, alive = alive, path, error] {
            if (*alive && finished) finished(path, error);
        });
    }
    bool isRecording() const override { return recording; }

    // Hands the oldest photo asked for its picture: a JPEG of one colour.
    void deliverPhoto(const QColor& colour = Qt::green) {
        QImage picture(64, 48, QImage::Format_RGB32);
        picture.fill(colour);
        QByteArray jpeg;
        QBuffer buffer(&jpeg);
        buffer.open(QIODevice::WriteOnly);
        picture.save(&buffer, "JPEG");
        // A request must be waiting, as takeFirst needs a non-empty list. It leaves the list
        // before its completion runs, so the completion may ask for another photo.
        stills.takeFirst()(jpeg, std::nullopt);
    }
    void failPhoto(const Error& error) { stills.takeFirst()({}, error); }

    bool video = true;
    bool audio = true;
    QList<Preset> supported{Preset::Hd1280x720, Preset::Photo};
    bool running = false;
    bool recording = false;
    QString recordingPath;
    QStringList paths;
    std::optional<Error> recordingError;
    QList<StillCompletion> stills;
    FrameHandler frames;
    RecordingFinished finished;

private:
    Preset preset_ = Preset::Photo;
    std::shared_ptr<bool> alive = std::make_shared<bool>(true);
};

}  // namespace kuldar::test
