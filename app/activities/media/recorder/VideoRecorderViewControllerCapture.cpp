// The recorder's captures: photos, recordings, the record timer, saving to the photo library and
// the thumbnail of the newest capture.
#include "app/activities/media/recorder/VideoRecorderViewController.h"

#include "app/activities/media/recorder/RecorderCamera.h"
#include "app/activities/media/recorder/RecordingFiles.h"
#include "app/activities/media/recorder/VideoRecordOperation.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/Animator.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/OperationQueue.h"
#include "app/platform/PhotoLibrary.h"
#include "app/platform/StringTable.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QFile>
#include <QLabel>

#include <chrono>

namespace kuldar {

void VideoRecorderViewController::track(const std::optional<QString>& event) const { AnalyticsManager::sharedInstance().trackEvent(event); }

// --- Photo ---

void VideoRecorderViewController::cameraTapped() {
    // Off until this photo's save has ended. Every way out must turn them on again: the two
    // failures in photoCaptured and both endings in saveCapture.
    setCaptureButtonsEnabled(false);
    track(Analytics::word(&EventName::cameraPhotoTapped));
    // The picture may arrive after the screen is gone; the guarded pointer is then null and the
    // photo is dropped.
    const QPointer<VideoRecorderViewController> self(this);
    camera_->captureStill([self](const QByteArray& jpeg, const std::optional<Error>& error) {
        if (self) self->photoCaptured(jpeg, error);
    });
}

void VideoRecorderViewController::photoCaptured(const QByteArray& jpeg, const std::optional<Error>& error) {
    // Decoding also checks the data: bytes that are no JPEG give a null image and are handled as a
    // failure, though there is no error to show.
    const QImage photo = error ? QImage() : QImage::fromData(jpeg, "JPEG");
    if (error || photo.isNull()) {
        showError(*this, error);
        setCaptureButtonsEnabled(true);
        return;
    }
    // The photo is kept as taken, so that what is uploaded is this photo whatever its save does.
    const QString path = RecordingFiles::newCapturePath(QStringLiteral("jpg"));
    QFile file(path);
    // A short write counts as a failure too, as on a full disk.
    if (!file.open(QIODevice::WriteOnly) || file.write(jpeg) != jpeg.size()) {
        showError(*this, Error(QStringLiteral("VideoRecorder"), -2, file.errorString()));
        setCaptureButtonsEnabled(true);
        return;
    }
    // Flushes the buffered bytes. The save moves the file from a worker thread, so it must be
    // complete on disk before saveCapture queues it.
    file.close();
    // Set before the save is queued, because captureSaved recognises the capture by this path. The
    // photo flag and the thumbnail follow when the flight lands.
    latestPath_ = path;
    latestSaved_ = false;
    flyPhotoToThumbnail(photo);
    saveCapture(path, false);
}

// Lays a copy of the photo over the whole screen and shrinks it onto the camera roll button. The
// button takes the new picture only when the flight ends.
void VideoRecorderViewController::flyPhotoToThumbnail(const QImage& photo) {
    auto* flying = new QLabel(this);
    flying->setObjectName(QStringLiteral("flyingPhoto"));
    flying->setScaledContents(true);
    flying->setPixmap(QPixmap::fromImage(photo));
    flying->setGeometry(rect());
    flying->show();
    flying->raise();
    // The button's position is relative to controlsView_, so it is mapped to the screen's
    // coordinates first. The target is 2 larger on each side: 108x81 becomes 112x85.
    const QRect target = QRect(cameraRollButton_->mapTo(this, QPoint(0, 0)), cameraRollButton_->size()).adjusted(-2, -2, 2, 2);
    AnimationOptions spring;
    spring.duration = flyDuration;
    spring.curve = AnimationCurve::Spring;
    spring.springDamping = flyDamping;
    spring.springVelocity = 0;
    const QPointer<VideoRecorderViewController> self(this);
    const QPointer<QLabel> view(flying);
    Animator::animate(spring, {{flying, "geometry", target}}, [self, view, photo] {
        if (view) view->deleteLater();
        if (!self) return;
        // Reads latestPath_ now and not the path at take-off: the save may have finished during
        // the flight, and the old path would undo the change to the library's file.
        self->setLatestCapture(self->latestPath_, false, photo);
    });
}

// --- Video ---

void VideoRecorderViewController::videoTapped() {
    // Must come before polling starts, since the first tick shows the time at once and should read
    // 00:00.
    recordTime_ = 0;
    controlsView_->hide();
    dismissButton_->hide();
    recordingView_->show();
    recordingView_->raise();
    track(Analytics::word(&EventName::cameraVideoTapped));
    // Every recording has a file of its own: an earlier one may still be saving or uploading.
    const QString path = RecordingFiles::newCapturePath(QStringLiteral("mov"));
    enableRecordTimePolling(true);
    camera_->startRecording(path);
}

QString VideoRecorderViewController::recordTimeText() const { return recordTimeLabel_->text(); }

// Starts or stops the one-second ticks. Cancelling drops the waiting tick, and the new generation
// makes any that still gets through return at once, so starting twice never leaves two counters
// running.
void VideoRecorderViewController::enableRecordTimePolling(bool enable) {
    ++timerGeneration_;
    if (recordTimePing_ && MainQueue::isInstalled()) MainQueue::shared().cancel(*recordTimePing_);
    recordTimePing_.reset();
    if (enable) recordTick(timerGeneration_);
}

// Shows the time, then counts the second: after a recording of N to N + 1 seconds the count is
// N + 1 and the label last showed N.
void VideoRecorderViewController::recordTick(quint64 generation) {
    if (generation != timerGeneration_) return;
    // A recordTime_ of 75 shows "01:15". Minutes are not split into hours, so 3600 shows "60:00".
    recordTimeLabel_->setText(QString::asprintf("%02lld:%02lld", static_cast<long long>(recordTime_ / 60), static_cast<long long>(recordTime_ % 60)));
    ++recordTime_;
    const QPointer<VideoRecorderViewController> self(this);
    recordTimePing_ = MainQueue::shared().postAfter(std::chrono::seconds(1), [self, generation] {
        if (self) self->recordTick(generation);
    });
}

// Ends the recording at once but brings the controls back only after stopSettleSeconds. The button
// stays disabled meanwhile, so a second press does nothing. It is null when recordingFinished
// calls this after a failure.
void VideoRecorderViewController::stopVideoTapped(Button* button) {
    if (button) button->setEnabled(false);
    enableRecordTimePolling(false);
    // After a failure the camera may have stopped already.
    if (camera_->isRecording()) camera_->stopRecording();
    const QPointer<VideoRecorderViewController> self(this);
    const QPointer<Button> pressed(button);
    MainQueue::shared().postAfter(std::chrono::milliseconds(int(stopSettleSeconds * 1000)), [self, pressed] {
        if (self) self->stopRecordingViews(pressed);
    });
}

void VideoRecorderViewController::stopRecordingViews(Button* button) {
    controlsView_->show();
    dismissButton_->show();
    recordingView_->hide();
    if (button) button->setEnabled(true);
}

// The camera's report on a recording. On success the file becomes the latest capture and goes to
// the library; on failure the latest capture stays as it was.
void VideoRecorderViewController::recordingFinished(const QString& path, const std::optional<Error>& error) {
    if (error) {
        showError(*this, error, error->failureReason().isEmpty() ? error->message() : error->message() + QLatin1Char('\n') + error->failureReason());
        // Still showing the recording layer means it did not close through a finished stop, so the
        // timer and views are wound down here.
        if (isRecordingShown()) stopVideoTapped(nullptr);
        return;
    }
    latestPath_ = path;
    latestSaved_ = false;
    // The null image leaves the previous thumbnail in place until showThumbnailOf has loaded one
    // from the video.
    setLatestCapture(path, true, QImage());
    showThumbnailOf(path);
    saveCapture(path, true);
}

// --- Saving and the thumbnail ---

void VideoRecorderViewController::saveCapture(const QString& path, bool video) {
    // Queues the move into the library and handles both endings. Only photos turn the capture
    // buttons back on, since recording hides the controls instead of disabling them.
    auto save = VideoRecordOperation::initWithOutputURL(QUrl::fromLocalFile(path), photoLibrary().folder());
    recordOperationQueue_->addOperation(save);
    const QPointer<VideoRecorderViewController> self(this);
    Futures::handleToEnd(
        save->promise(), this,
        [self, path, video](const QString& saved) {
            if (!self) return;
            self->captureSaved(path, saved);
            if (!video) self->setCaptureButtonsEnabled(true);
        },
        [self, video](const Error& error) {
            if (!self) return;
            // The capture stays in its own file, still the one to upload: nothing is lost.
            if (video)
                showError(*self, error,
                          localized(QStringLiteral("There was a problem saving your video. Please check your disk space and try again.")));
            else
                showError(*self, error);
            if (!video) self->setCaptureButtonsEnabled(true);
        });
}

void VideoRecorderViewController::captureSaved(const QString& capture, const QString& libraryPath) {
    // A newer capture has taken over. If video A is still saving when video B finishes, A's late
    // result must not replace B's path.
    if (latestPath_ != capture) return;
    latestPath_ = libraryPath;
    latestSaved_ = true;
}

// Makes a capture the one to upload and shows the upload buttons. An empty path or a null
// thumbnail leaves the present one.
void VideoRecorderViewController::setLatestCapture(const QString& path, bool video, const QImage& thumbnail) {
    if (!path.isEmpty()) latestPath_ = path;
    isVideo_ = video;
    if (!thumbnail.isNull()) {
        // Makes thumbnail loads still under way stale, so that they cannot replace this picture.
        ++thumbnailRequest_;
        showThumbnail(thumbnail);
    }
    setUploadButtonsHidden(false);
}

// Loads the picture through a callback. Each call takes a new request number, and only the latest
// request may show its result.
void VideoRecorderViewController::showThumbnailOf(const QString& path) {
    const QPointer<VideoRecorderViewController> self(this);
    const quint64 request = ++thumbnailRequest_;
    ImageColor::imageFromLocalAssetId(path, 2048, [self, request](const Image& image) {
        // A later capture may have taken the thumbnail meanwhile.
        if (!self || image.isNull() || request != self->thumbnailRequest_) return;
        self->showThumbnail(ImageColor::imageWithOrientationUp(image).pixels());
    });
}

void VideoRecorderViewController::updateLatestAsset() {
    const PhotoFetchResult assets = sessionAssets();
    setUploadButtonsHidden(assets.count() == 0 && thumbnail_.isNull());
    // Also guarantees that an asset exists: the remembered count starts at 0, so getting past this
    // line means at least one.
    if (assets.count() <= numberOfSessionAssets_) return;
    // A capture still being saved is newer than anything in the library.
    if (!latestPath_.isEmpty() && !latestSaved_) return;
    // The first is the newest, because SessionAssets sorts that way.
    const PhotoAsset& newest = assets.objectAtIndex(0);
    latestPath_ = newest.localIdentifier();
    latestSaved_ = true;
    isVideo_ = newest.mediaType() == PhotoAssetMediaType::Video;
    showThumbnailOf(latestPath_);
}

// Queues an empty operation behind the saves and waits for its promise. Saves added afterwards
// come behind the marker and do not delay `then`.
void VideoRecorderViewController::afterPendingSaves(std::function<void()> then) {
    auto marker = ContentOperationOf<void>::contentOperationWithBlock([](ContentOperationOf<void>& operation) {
        operation.resolve();
        operation.complete();
    });
    recordOperationQueue_->addOperation(marker);
    marker->promise().then(this, [then = std::move(then)] { then(); });
}

}  // namespace kuldar
