#pragma once

#include "app/activities/steps/UploadStepMediaViewControllerDelegate.h"
#include "app/platform/Error.h"
#include "app/platform/PhotoFetchResult.h"
#include "app/program/editor/CanvasVideoRecorder.h"
#include "app/programs/form/UploadMediaDelegate.h"
#include "app/ui/screens/AppViewController.h"
#include "app/ui/popups/coachmark/ShowcaseOverlayViewDelegate.h"
#include "link/platform/MainQueue.h"

#include <QDateTime>
#include <QImage>
#include <QPointer>

#include <functional>
#include <memory>
#include <optional>

class QLabel;

namespace kuldar {

class Button;
class ModalTransitioningDelegate;
class OperationQueue;
class PhotoLibrary;
class RecorderCamera;
class RecorderMediaUpload;
class RecorderPreviewView;
class ShowcaseOverlayView;

// The camera recorder over the program screen: a live picture, a photo button, a video button,
// the program's run/stop button, the thumbnail of the last capture (which opens the camera roll
// of the recent assets), an upload button and a dismiss button. Every capture is written to a
// file of its own and saved to the photo library, one save at a time; the last capture can be
// attached to the program (RecorderMediaUpload). Without a camera it says so over the picture.
// Main thread only.
class VideoRecorderViewController : public AppViewController,
                                    public CanvasVideoRecorder,
                                    public UploadStepMediaViewControllerDelegate,
                                    public UploadMediaDelegate,
                                    public ShowcaseOverlayViewDelegate {
    Q_OBJECT
public:
    static constexpr double stopSettleSeconds = 1.0;
    static constexpr double flyDuration = 0.6;
    static constexpr double flyDamping = 0.9;
    static constexpr int controlsWidth = 132;

    explicit VideoRecorderViewController(QWidget* parent = nullptr);
    ~VideoRecorderViewController() override;

    // CanvasVideoRecorder
    ViewController& recorderScreen() override { return *this; }
    bool isPresented() const override { return isPresented_; }
    void updateRunButtonState(bool readyToStart) override;
    void setProgram(const ProgramModelPtr& program) override;
    void setStartTime(const QDateTime& start) override { startTime_ = start; }
    void setDelegate(VideoRecorderDelegate* delegate) override { delegate_ = delegate; }
    void presentRobotConnectionHelp() override;
    void presentInWindow() override;

    ProgramModelPtr program() const;
    const QDateTime& startTime() const { return startTime_; }
    // Not owned; the shared library unless set (tests use a folder of their own).
    void setPhotoLibrary(PhotoLibrary* library) { library_ = library; }
    PhotoLibrary& photoLibrary() const;
    RecorderMediaUpload& mediaUpload() const { return *upload_; }
    RecorderCamera& camera() const { return *camera_; }

    // Button actions.
    void programStartStopTapped();
    void cameraTapped();
    void videoTapped();
    void stopVideoTapped(Button* button);
    void dissmissTapped();
    void quickUploadTapped();
    void cameraRollTapped();

    // State the screen shows.
    qint64 recordTime() const { return recordTime_; }
    QString recordTimeText() const;
    bool isVideo() const { return isVideo_; }
    const QString& latestCapturePath() const { return latestPath_; }
    const QImage& thumbnail() const { return thumbnail_; }
    bool uploadButtonsHidden() const;
    // A photo or video taken or found since the recorder opened.
    bool hasCapture() const;
    bool isRecordingShown() const;
    qint64 numberOfSessionAssets() const { return numberOfSessionAssets_; }
    PhotoFetchResult sessionAssets() const;
    QString uploadLimitText() const;
    OperationQueue& recordOperationQueue() const { return *recordOperationQueue_; }
    // Runs `then` on the main queue once every save queued so far has ended.
    void afterPendingSaves(std::function<void()> then);
    // The thumbnail upkeep: the upload buttons follow the recent assets; a newer one than last
    // remembered becomes the thumbnail.
    void updateLatestAsset();
    // What the application going to the background and coming back does.
    void applicationDidEnterBackground();
    void applicationDidBecomeActive();

    Button* cameraButton() const { return cameraButton_; }
    Button* videoButton() const { return videoButton_; }
    Button* runButton() const { return runButton_; }
    Button* cameraRollButton() const { return cameraRollButton_; }
    Button* uploadButton() const { return uploadButton_; }
    Button* dismissButton() const { return dismissButton_; }
    Button* stopButton() const { return stopButton_; }
    QLabel* recordTimeLabel() const { return recordTimeLabel_; }
    QLabel* uploadLimitLabel() const { return uploadLimitLabel_; }
    QWidget* controlsView() const { return controlsView_; }
    QWidget* recordingView() const { return recordingView_; }
    RecorderPreviewView* previewView() const { return previewView_; }

    // UploadStepMediaViewControllerDelegate
    void uploadStepMediaViewControllerDidChooseMediaWithAsset(const std::shared_ptr<PHAssetInfo>& asset,
                                                              UploadStepMediaViewController* controller) override;
    // UploadMediaDelegate
    void validateContentAndUploadMediaWithUrl(const QString& url, double videoLength, ViewController* presenter) override;
    void validateContentAndUploadMediaWithAssetId(const QString& assetId, double videoLength, ViewController* presenter) override;
    // ShowcaseOverlayViewDelegate
    bool shouldShowCloseButton(ShowcaseOverlayView* overlay) override;

    std::optional<QString> analyticsScreenTitle() const override;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void viewWillDisappear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    void buildControls();
    void buildRecordingView();
    void layoutViews();
    void setupCamera();
    void setUploadButtonsHidden(bool hidden);
    void setCaptureButtonsEnabled(bool enabled);
    void showUploadTutorialIfDue();
    void enableRecordTimePolling(bool enable);
    void recordTick(quint64 generation);
    void stopRecordingViews(Button* button);
    void recordingFinished(const QString& path, const std::optional<Error>& error);
    void photoCaptured(const QByteArray& jpeg, const std::optional<Error>& error);
    void flyPhotoToThumbnail(const QImage& photo);
    void saveCapture(const QString& path, bool video);
    void captureSaved(const QString& capture, const QString& libraryPath);
    void setLatestCapture(const QString& path, bool video, const QImage& thumbnail);
    void showThumbnailOf(const QString& path);
    void showThumbnail(const QImage& image);
    void presentUploadSheet();
    void openCameraRoll(const PhotoFetchResult& assets);
    // The media of the last capture: its library file once saved, else the capture itself.
    std::shared_ptr<PHAssetInfo> latestCaptureInfo() const;
    void track(const std::optional<QString>& event) const;

    VideoRecorderDelegate* delegate_ = nullptr;
    QDateTime startTime_;
    bool isPresented_ = false;
    PhotoLibrary* library_ = nullptr;
    std::unique_ptr<RecorderCamera> camera_;
    std::unique_ptr<RecorderMediaUpload> upload_;
    std::unique_ptr<OperationQueue> recordOperationQueue_;
    std::unique_ptr<ModalTransitioningDelegate> modalTransitioningDelegate_;
    QPointer<ShowcaseOverlayView> coachMark_;

    qint64 recordTime_ = 0;
    quint64 timerGeneration_ = 0;
    std::optional<MainQueue::TaskId> recordTimePing_;
    qint64 numberOfSessionAssets_ = 0;
    // The newest capture: its file (the library's once saved), whether it is a video, and whether
    // it is in the library.
    QString latestPath_;
    bool isVideo_ = false;
    bool latestSaved_ = false;
    QImage thumbnail_;
    quint64 thumbnailRequest_ = 0;
    QMetaObject::Connection stateObserver_;

    RecorderPreviewView* previewView_ = nullptr;
    QWidget* controlsView_ = nullptr;
    QWidget* recordingView_ = nullptr;
    Button* cameraButton_ = nullptr;
    Button* videoButton_ = nullptr;
    Button* runButton_ = nullptr;
    Button* cameraRollButton_ = nullptr;
    Button* uploadButton_ = nullptr;
    Button* dismissButton_ = nullptr;
    Button* stopButton_ = nullptr;
    QLabel* recordTimeLabel_ = nullptr;
    QLabel* uploadLimitLabel_ = nullptr;
};

}  // namespace kuldar
