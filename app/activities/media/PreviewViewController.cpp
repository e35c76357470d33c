/*
 * Shows one library item and passes it on for upload. Loading the screen starts the picture and,
 * for a video, the reading of its length; videoRead takes that answer and opens up playing and
 * uploading. An Upload tap during the reading is remembered in uploadWaiting_ and carried out by
 * videoRead. The asset has to be set before the view loads, since viewDidLoad is where the loading
 * starts.
 */
#include "app/activities/media/PreviewViewController.h"

#include "app/activities/video/VideoPlayerViewController.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/programs/editing/VideoDurationReading.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"

#include <QPointer>
#include <QResizeEvent>

#include <cmath>

namespace kuldar {

PreviewViewController::PreviewViewController(QWidget* parent)
    : ModalViewController(parent), previewImage_(new ImageView(Image(), this)), playButton_(new Button(this)) {
    setObjectName(sceneIdentifier);
    setAutoFillBackground(true);
    QPalette colors = palette();
    colors.setColor(QPalette::Window, Qt::black);
    setPalette(colors);
    previewImage_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    playButton_->setObjectName(QStringLiteral("playButton"));
    playButton_->setImage(ImageColor::imageWithBackgroundColor(ImageColor::bundledImageNamed(QStringLiteral("play_small")),
                                                               QColor(255, 255, 255, 220), QSizeF(playButtonSide, playButtonSide), true));
    playButton_->setCursor(Qt::PointingHandCursor);
    // Stays hidden until videoRead has a length, so a photo or an unreadable video does not offer
    // playing.
    playButton_->hide();
    connect(playButton_, &Button::clicked, this, [this] { playButtonTapped(); });
    navigationItem()->setRightItems(
        {BarButtonItem::text(Macros::trovString(QStringLiteral("Upload")), [this] { uploadTapped(); }, BarButtonItem::Style::Done, this)});
}

PreviewViewController::~PreviewViewController() = default;

void PreviewViewController::viewDidLoad() {
    ModalViewController::viewDidLoad();
    if (!asset_) return;
    presentImagesWithAsset(*asset_);
    if (asset_->mediaType() == PhotoAssetMediaType::Video) requestVideoWithAsset(*asset_);
}

void PreviewViewController::resizeEvent(QResizeEvent* event) {
    ModalViewController::resizeEvent(event);
    previewImage_->setGeometry(rect());
    // Centres the button by moving its corner half a side, 36, up and left from the middle.
    playButton_->setGeometry(QRect(QPoint(0, 0), QSize(playButtonSide, playButtonSide)).translated(rect().center() - QPoint(playButtonSide / 2, playButtonSide / 2)));
}

void PreviewViewController::presentImagesWithAsset(const PhotoAsset& asset) {
    // The picture may arrive after the screen has been deleted, so the callback holds it weakly. A
    // null picture is dropped and leaves the view as it was.
    QPointer<PreviewViewController> self(this);
    ImageColor::imageFromLocalAssetId(asset.localIdentifier(), imageSide, [self](const Image& image) {
        if (self && !image.isNull()) self->previewImage_->setImage(image);
    });
}

// The library's file plays as it is: reading its length tells whether it plays at all.
void PreviewViewController::requestVideoWithAsset(const PhotoAsset& asset) {
    startActivityWithText(*this, Macros::trovString(QStringLiteral("Loading...")));
    // Set before the read is started, so that videoRead clears it however soon the answer comes.
    readingVideo_ = true;
    QPointer<PreviewViewController> self(this);
    const QUrl file = QUrl::fromLocalFile(asset.localIdentifier());
    VideoDurationReading::shared().durationOfVideoAtUrl(file, [self, file](std::optional<double> seconds) {
        if (!self) return;
        // Stored ahead of videoRead, which shows the play button that needs this address.
        if (seconds) self->videoUrl_ = file;
        self->videoRead(seconds);
    });
}

// Ends the reading in one of two ways: no length shows an error, a length shows the play button.
void PreviewViewController::videoRead(std::optional<double> seconds) {
    readingVideo_ = false;
    videoSeconds_ = seconds;
    // Takes the waiting tap and clears it in one step, so it is sent at most once and a failed
    // read drops it.
    const bool waiting = std::exchange(uploadWaiting_, false);
    if (!seconds) {
        showError(*this, std::nullopt);
        return;
    }
    stopActivity(*this);
    playButton_->show();
    playButton_->raise();
    if (waiting) sendUpload(*seconds);
}

void PreviewViewController::playButtonTapped() {
    if (videoUrl_.isEmpty()) return;
    // Made without a parent and not kept here; it deletes itself when dismissed.
    auto* player = new VideoPlayerViewController;
    player->initWithContentURL(videoUrl_);
    player->setDeletesWhenDismissed(true);
    player->presentInCameraWindow();
}

void PreviewViewController::uploadTapped() {
    // The tap is counted even when nothing can be sent.
    AnalyticsManager::sharedInstance().trackEvent(Analytics::word(&EventName::previewUploadTapped));
    if (!asset_) return;
    if (asset_->mediaType() == PhotoAssetMediaType::Image) return sendUpload(0);
    // A video's length is sent once it is known; one that cannot be read is not sent.
    if (videoSeconds_) return sendUpload(*videoSeconds_);
    // Still reading: videoRead sends the upload later, and more taps meanwhile add nothing. If the
    // reading is over without a length, the tap shows the error again.
    if (readingVideo_) uploadWaiting_ = true;
    else showError(*this, std::nullopt);
}

// Needs asset_ to be set. Both ways here keep to that: uploadTapped checks it, and uploadWaiting_
// is set after the same check. The fraction is cut off, not rounded, so 12.9 seconds go out as 12.
void PreviewViewController::sendUpload(double seconds) {
    if (UploadMediaDelegate* target = delegate_.get())
        target->validateContentAndUploadMediaWithAssetId(asset_->localIdentifier(), std::trunc(seconds), this);
}

}  // namespace kuldar
