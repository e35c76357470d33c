/*
 * Wires the default camera, and on request a microphone, a still capture and a recorder, into one
 * capture session. Qt's signals are turned into calls on the listener, where a callback that is
 * not set is skipped. Parts that could not be made stay null, and the methods check for that, so
 * the object can be used on a machine without a camera. The session only points at its parts,
 * which the class owns and detaches before they go.
 */
#include "app/platform/media/QtMediaCamera.h"

#include <QAudioDevice>
#include <QAudioInput>
#include <QCamera>
#include <QCameraDevice>
#include <QImageCapture>
#include <QMediaCaptureSession>
#include <QMediaDevices>
#include <QMediaFormat>
#include <QMediaRecorder>
#include <QVideoFrame>
#include <QVideoSink>

#include <optional>

namespace kuldar {

namespace {

// Returns the first format of exactly this size; later ones of the same size, which may differ in
// frame rate or pixel format, are not compared.
std::optional<QCameraFormat> formatOf(const QCameraDevice& device, QSize size) {
    for (const QCameraFormat& format : device.videoFormats())
        if (format.resolution() == size) return format;
    return std::nullopt;
}

}  // namespace

QtMediaCamera::QtMediaCamera(bool withCapture) : session_(std::make_unique<QMediaCaptureSession>()) {
    makeCamera();
    if (withCapture) makeCapture();
}

// Everything leaves the session before it goes, telling no one any more.
QtMediaCamera::~QtMediaCamera() {
    // Cleared before anything is stopped, because stopping can emit signals; the handlers then
    // find empty callbacks.
    listener_ = {};
    // The recorder stops while the camera and the sound input are still attached to the session.
    if (recorder_ && recorder_->recorderState() != QMediaRecorder::StoppedState) recorder_->stop();
    if (camera_) camera_->stop();
    session_->setRecorder(nullptr);
    session_->setImageCapture(nullptr);
    session_->setVideoSink(nullptr);
    session_->setAudioInput(nullptr);
    session_->setCamera(nullptr);
}

void QtMediaCamera::makeCamera() {
    const QCameraDevice device = QMediaDevices::defaultVideoInput();
    // Without a camera there is no video sink either, so no frames are ever reported.
    if (device.isNull()) return;
    camera_ = std::make_unique<QCamera>(device);
    session_->setCamera(camera_.get());
    sink_ = std::make_unique<QVideoSink>();
    session_->setVideoSink(sink_.get());
    // The sink is also the context object, so the connection ends together with it.
    QObject::connect(sink_.get(), &QVideoSink::videoFrameChanged, sink_.get(), [this](const QVideoFrame& frame) {
        // Checked first so that no frame is converted to an image when nobody listens. The angle
        // below is passed on in degrees.
        if (!listener_.frame || !frame.isValid()) return;
        listener_.frame({frame.toImage(), frame.mirrored(), static_cast<int>(frame.rotationAngle())});
    });
}

void QtMediaCamera::makeCapture() {
    const QAudioDevice microphone = QMediaDevices::defaultAudioInput();
    // A missing microphone does not prevent capture: the recorder is still made, just without a
    // sound input.
    if (!microphone.isNull()) {
        audio_ = std::make_unique<QAudioInput>(microphone);
        session_->setAudioInput(audio_.get());
    }
    imageCapture_ = std::make_unique<QImageCapture>();
    imageCapture_->setFileFormat(QImageCapture::JPEG);
    session_->setImageCapture(imageCapture_.get());
    QObject::connect(imageCapture_.get(), &QImageCapture::imageCaptured, imageCapture_.get(), [this](int id, const QImage& image) {
        if (listener_.captured) listener_.captured(id, image);
    });
    QObject::connect(imageCapture_.get(), &QImageCapture::errorOccurred, imageCapture_.get(),
                     [this](int id, QImageCapture::Error, const QString& message) {
                         if (listener_.captureFailed) listener_.captureFailed(id, message);
                     });
    recorder_ = std::make_unique<QMediaRecorder>();
    QMediaFormat format(QMediaFormat::QuickTime);
    format.setVideoCodec(QMediaFormat::VideoCodec::H264);
    format.setAudioCodec(QMediaFormat::AudioCodec::AAC);
    recorder_->setMediaFormat(format);
    recorder_->setQuality(QMediaRecorder::HighQuality);
    session_->setRecorder(recorder_.get());
    QObject::connect(recorder_.get(), &QMediaRecorder::recorderStateChanged, recorder_.get(), [this](QMediaRecorder::RecorderState state) {
        // Only the change to stopped is passed on; starting and pausing are not reported.
        if (state == QMediaRecorder::StoppedState && listener_.recorderStopped) listener_.recorderStopped();
    });
    QObject::connect(recorder_.get(), &QMediaRecorder::errorOccurred, recorder_.get(),
                     [this](QMediaRecorder::Error error, const QString& message) {
                         if (listener_.recorderFailed) listener_.recorderFailed(int(error), message);
                     });
}

bool QtMediaCamera::supportsResolution(QSize size) const { return camera_ && formatOf(camera_->cameraDevice(), size).has_value(); }

// A size for which supportsResolution() is false leaves the current format as it is.
void QtMediaCamera::selectResolution(QSize size) {
    if (!camera_) return;
    if (const std::optional<QCameraFormat> format = formatOf(camera_->cameraDevice(), size)) camera_->setCameraFormat(*format);
}

void QtMediaCamera::start() {
    if (camera_) camera_->start();
}

void QtMediaCamera::stop() {
    if (camera_) camera_->stop();
}

bool QtMediaCamera::isActive() const { return camera_ && camera_->isActive(); }

// Returns the id that the captured or captureFailed callback later carries, or a negative number
// if the capture could not begin. Without an image capture the result is -1 and `error` is left
// untouched.
int QtMediaCamera::capture(QString* error) {
    if (!imageCapture_) return -1;
    const int id = imageCapture_->capture();
    if (id < 0 && error) *error = imageCapture_->errorString();
    return id;
}

void QtMediaCamera::record(const QUrl& location) {
    if (!recorder_) return;
    // The location has to be set first, since recording opens its output when it starts.
    recorder_->setOutputLocation(location);
    recorder_->record();
}

void QtMediaCamera::stopRecording() {
    if (recorder_) recorder_->stop();
}

// No recorder counts as stopped, so a caller waiting for the stop does not wait in vain.
bool QtMediaCamera::isRecorderStopped() const { return !recorder_ || recorder_->recorderState() == QMediaRecorder::StoppedState; }

// 0 is QMediaRecorder::NoError, which is also the answer without a recorder.
int QtMediaCamera::recorderError() const { return recorder_ ? int(recorder_->error()) : 0; }

// Asks for the actual location, which can differ from the one given to record().
QUrl QtMediaCamera::recordedLocation() const { return recorder_ ? recorder_->actualLocation() : QUrl(); }

}  // namespace kuldar
