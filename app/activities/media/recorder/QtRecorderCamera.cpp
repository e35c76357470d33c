/*
 * Drives the media module's camera and turns its callbacks into the recorder's handlers. Requests
 * go down to the camera object; frames, photos and recorder states come back through the listener
 * set in the constructor. Photos are matched to their completions by capture id, and a recording
 * ends in finishRecording, whether it stopped, failed or could not begin for want of a camera.
 */
#include "app/activities/media/recorder/QtRecorderCamera.h"

#include "app/platform/MediaModule.h"
#include "app/platform/StringTable.h"

#include <QBuffer>
#include <QUrl>

namespace kuldar {

namespace {

const QString errorDomain = QStringLiteral("QtRecorderCamera");

QSize sizeOf(RecorderCamera::Preset preset) {
    switch (preset) {
    case RecorderCamera::Preset::Hd1920x1080: return {1920, 1080};
    case RecorderCamera::Preset::Hd1280x720: return {1280, 720};
    case RecorderCamera::Preset::Photo: break;
    }
    // Photo names no size of its own, so it yields an invalid QSize.
    return {};
}

QByteArray jpegOf(const QImage& image) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    if (!image.save(&buffer, "JPEG", 90)) return {};
    return bytes;
}

}  // namespace

QtRecorderCamera::QtRecorderCamera() {
    MediaEngine* media = MediaModule::engine();
    if (!media) return;
    camera_ = media->createCamera(true);
    // The callbacks hold a bare this, so the destructor has to take the listener away before the
    // members go.
    camera_->setListener({[this](const MediaFrame& frame) { frameChanged(frame); },
                          [this](int id, const QImage& image) { imageCaptured(id, image); },
                          [this](int id, const QString& message) { captureFailed(id, message); }, [this] { recorderStopped(); },
                          [this](int, const QString& message) { recorderFailed(message); }});
}

QtRecorderCamera::~QtRecorderCamera() {
    // The handlers go first, then the listener, so that stopping the recorder and the camera below
    // cannot call back into an owner or an object that is being torn down.
    recordingFinished_ = nullptr;
    frameHandler_ = nullptr;
    if (!camera_) return;
    camera_->setListener({});
    if (recording_) camera_->stopRecording();
    camera_->stop();
}

bool QtRecorderCamera::hasVideoInput() const { return hasCamera(); }

bool QtRecorderCamera::hasAudioInput() const { return camera_ && camera_->hasMicrophone(); }

bool QtRecorderCamera::supportsPreset(Preset preset) const {
    if (preset == Preset::Photo) return true;
    return hasCamera() && camera_->supportsResolution(sizeOf(preset));
}

void QtRecorderCamera::setPreset(Preset preset) {
    preset_ = preset;
    if (hasCamera()) camera_->selectResolution(sizeOf(preset));
}

void QtRecorderCamera::startRunning() {
    if (hasCamera()) camera_->start();
}

void QtRecorderCamera::stopRunning() {
    if (hasCamera()) camera_->stop();
}

bool QtRecorderCamera::isRunning() const { return hasCamera() && camera_->isActive(); }

void QtRecorderCamera::captureStill(StillCompletion completion) {
    if (!hasCamera()) return completion({}, noCameraError());
    QString why;
    const int id = camera_->capture(&why);
    // A negative id means the capture was not accepted: it is answered here and nothing is put in
    // stills_.
    if (id < 0) return completion({}, Error(errorDomain, -1, why));
    stills_.insert(id, std::move(completion));
}

void QtRecorderCamera::startRecording(const QString& path) {
    recordingPath_ = path;
    recordingError_.reset();
    // Set before record(), because recorderStopped and recorderFailed finish a recording only
    // while this flag is up.
    recording_ = true;
    if (!hasCamera()) return finishRecording(noCameraError());
    camera_->record(QUrl::fromLocalFile(path));
}

void QtRecorderCamera::stopRecording() {
    // The flag stays up here; finishRecording lowers it once the recorder reports that it has
    // stopped.
    if (recording_ && camera_) camera_->stopRecording();
}

bool QtRecorderCamera::isRecording() const { return recording_; }

void QtRecorderCamera::frameChanged(const MediaFrame& frame) {
    if (frameHandler_ && !frame.image.isNull()) frameHandler_(frame.image);
}

void QtRecorderCamera::imageCaptured(int id, const QImage& image) {
    // Taking the completion out of the table lets a repeated or unknown id find an empty function
    // and do nothing.
    const StillCompletion completion = stills_.take(id);
    if (!completion) return;
    const QByteArray jpeg = jpegOf(image);
    if (jpeg.isEmpty()) return completion({}, Error(errorDomain, -2, localized(QStringLiteral("The photo could not be made."))));
    completion(jpeg, std::nullopt);
}

void QtRecorderCamera::captureFailed(int id, const QString& message) {
    if (const StillCompletion completion = stills_.take(id)) completion({}, Error(errorDomain, -1, message));
}

void QtRecorderCamera::recorderStopped() {
    if (recording_) finishRecording(recordingError_);
}

void QtRecorderCamera::recorderFailed(const QString& message) {
    // The error is kept for recorderStopped to report if the recorder is still running; if it has
    // stopped already, the recording ends here.
    recordingError_ = Error(errorDomain, camera_->recorderError(), message);
    if (recording_ && camera_->isRecorderStopped()) finishRecording(recordingError_);
}

void QtRecorderCamera::finishRecording(const std::optional<Error>& error) {
    // Lowered before the handler runs, so a later stop or failure report does not finish the same
    // recording twice.
    recording_ = false;
    const QUrl location = camera_ ? camera_->recordedLocation() : QUrl();
    const QString written = location.isLocalFile() ? location.toLocalFile() : recordingPath_;
    if (recordingFinished_) recordingFinished_(written.isEmpty() ? recordingPath_ : written, error);
}

}  // namespace kuldar
