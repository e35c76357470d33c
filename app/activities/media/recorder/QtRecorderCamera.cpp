#include "app/activities/media/recorder/QtRecorderCamera.h"

#include "app/platform/StringTable.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QBuffer>
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QUrl>
#include <QVideoFrame>
#include <QVideoSink>

namespace kuldar {

namespace {

const QString errorDomain = QStringLiteral("QtRecorderCamera");

QSize sizeOf(RecorderCamera::Preset preset) {
    switch (preset) {
    case RecorderCamera::Preset::Hd1920x1080: return {1920, 1080};
    case RecorderCamera::Preset::Hd1280x720: return {1280, 720};
    case RecorderCamera::Preset::Photo: break;
    }
    return {};
}

std::optional<QCameraFormat> formatOf(const QCameraDevice& device, QSize size) {
    for (const QCameraFormat& format : device.videoFormats())
        if (format.resolution() == size) return format;
    return std::nullopt;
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
    session_ = std::make_unique<QMediaCaptureSession>();
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    if (!device.isNull()) {
        camera_ = std::make_unique<QCamera>(device);
        session_->setCamera(camera_.get());
        sink_ = std::make_unique<QVideoSink>();
        session_->setVideoSink(sink_.get());
        connect(sink_.get(), &QVideoSink::videoFrameChanged, this, &QtRecorderCamera::frameChanged);
    }
    const QAudioDevice microphone = QMediaDevices::defaultAudioInput();
    if (!microphone.isNull()) {
        audio_ = std::make_unique<QAudioInput>(microphone);
        session_->setAudioInput(audio_.get());
    }
    imageCapture_ = std::make_unique<QImageCapture>();
    imageCapture_->setFileFormat(QImageCapture::JPEG);
    session_->setImageCapture(imageCapture_.get());
    connect(imageCapture_.get(), &QImageCapture::imageCaptured, this, &QtRecorderCamera::imageCaptured);
    connect(imageCapture_.get(), &QImageCapture::errorOccurred, this,
            [this](int id, QImageCapture::Error, const QString& message) { captureFailed(id, message); });
    recorder_ = std::make_unique<QMediaRecorder>();
    QMediaFormat format(QMediaFormat::QuickTime);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_->setMediaFormat(format);
    recorder_->setQuality(QMediaRecorder::HighQuality);
    session_->setRecorder(recorder_.get());
    connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, this, [this](QMediaRecorder::RecorderState state) {
        if (state == QMediaRecorder::StoppedState) recorderStopped();
    });
    connect(recorder_.get(), &QMediaRecorder::errorOccurred, this,
            [this](QMediaRecorder::Error, const QString& message) { recorderFailed(message); });
}

QtRecorderCamera::~QtRecorderCamera() {
    recordingFinished_ = nullptr;
    frameHandler_ = nullptr;
    if (recorder_ && recording_) recorder_->stop();
    if (camera_) camera_->stop();
    session_->setRecorder(nullptr);
    session_->setImageCapture(nullptr);
    session_->setVideoSink(nullptr);
    session_->setAudioInput(nullptr);
    session_->setCamera(nullptr);
}

bool QtRecorderCamera::hasVideoInput() const { return camera_ != nullptr; }

bool QtRecorderCamera::hasAudioInput() const { return audio_ != nullptr; }

bool QtRecorderCamera::supportsPreset(Preset preset) const {
    if (preset == Preset::Photo) return true;
    return camera_ && formatOf(camera_->cameraDevice(), sizeOf(preset)).has_value();
}

void QtRecorderCamera::setPreset(Preset preset) {
    preset_ = preset;
    if (!camera_) return;
    if (const std::optional<QCameraFormat> format = formatOf(camera_->cameraDevice(), sizeOf(preset))) camera_->setCameraFormat(*format);
}

void QtRecorderCamera::startRunning() {
    if (camera_) camera_->start();
}

void QtRecorderCamera::stopRunning() {
    if (camera_) camera_->stop();
}

bool QtRecorderCamera::isRunning() const { return camera_ && camera_->isActive(); }

void QtRecorderCamera::captureStill(StillCompletion completion) {
    if (!camera_) return completion({}, noCameraError());
    const int id = imageCapture_->capture();
    if (id < 0) return completion({}, Error(errorDomain, -1, imageCapture_->errorString()));
    stills_.insert(id, std::move(completion));
}

void QtRecorderCamera::startRecording(const QString& path) {
    recordingPath_ = path;
    recordingError_.reset();
    recording_ = true;
    if (!camera_) return finishRecording(noCameraError());
    recorder_->setOutputLocation(QUrl::fromLocalFile(path));
    recorder_->record();
}

void QtRecorderCamera::stopRecording() {
    if (recording_) recorder_->stop();
}

bool QtRecorderCamera::isRecording() const { return recording_; }

void QtRecorderCamera::frameChanged(const QVideoFrame& frame) {
    if (!frameHandler_ || !frame.isValid()) return;
    const QImage image = frame.toImage();
    if (!image.isNull()) frameHandler_(image);
}

void QtRecorderCamera::imageCaptured(int id, const QImage& image) {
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
    recordingError_ = Error(errorDomain, int(recorder_->error()), message);
    if (recording_ && recorder_->recorderState() == QMediaRecorder::StoppedState) finishRecording(recordingError_);
}

void QtRecorderCamera::finishRecording(const std::optional<Error>& error) {
    recording_ = false;
    const QString written = recorder_->actualLocation().isLocalFile() ? recorder_->actualLocation().toLocalFile() : recordingPath_;
    if (recordingFinished_) recordingFinished_(written.isEmpty() ? recordingPath_ : written, error);
}

}  // namespace kuldar
