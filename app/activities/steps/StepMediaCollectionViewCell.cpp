/*
 * Shows one picture or video of a step in a box sized from the cell's width, and reports taps and
 * shown pictures to a delegate. Configuring sets the content, the address and the mode, then
 * starts a load unless a player was handed in. The loaded picture goes through setImage, where a
 * worker decides whether its bytes are animated before it is shown. Both waits end by comparing
 * the address they began with to mediaUrl_, so a late result for an earlier address is ignored.
 * Configuring for one kind of content clears the other, and a tap is reported by whichever is set.
 */
#include "app/activities/steps/StepMediaCollectionViewCell.h"

#include "app/activities/steps/AnimatedImageView.h"
#include "app/content/records/ImageContainerModel.h"
#include "app/content/records/ImageModel.h"
#include "app/content/records/StepVideoModel.h"
#include "app/platform/ImageManager.h"
#include "app/ui/kit/views/ImageColor.h"

#include <QBoxLayout>
#include <QGridLayout>
#include <QMouseEvent>
#include <QPointer>
#include <QPromise>
#include <QThreadPool>

#include <cmath>

namespace kuldar {

namespace {

// Whether the bytes are animated, worked out on a worker: a large GIF takes a while to read.
QFuture<bool> animatedOnWorker(const QByteArray& data) {
    // A QPromise can be moved but not copied, so it sits in a shared pointer that the worker's
    // lambda holds until it has finished the promise.
    auto promise = std::make_shared<QPromise<bool>>();
    QFuture<bool> future = promise->future();
    promise->start();
    QThreadPool::globalInstance()->start([promise, data] {
        promise->addResult(AnimatedImageView::isAnimatedImageData(data));
        promise->finish();
    });
    return future;
}

}  // namespace

StepMediaCollectionViewCell::StepMediaCollectionViewCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      imageContainer_(new StepMediaBox(backgroundCardView())),
      mediaImageView_(new AnimatedImageView(imageContainer_)),
      videoContainer_(new QWidget(imageContainer_)) {
    auto* stack = new QGridLayout(imageContainer_);
    stack->setContentsMargins(0, 0, 0, 0);
    // Both views take the same grid cell, so the video container, made later, lies over the
    // picture and can be shown or hidden without moving it.
    stack->addWidget(mediaImageView_, 0, 0);
    stack->addWidget(videoContainer_, 0, 0);
    auto* playerRoom = new QVBoxLayout(videoContainer_);
    playerRoom->setContentsMargins(0, 0, 0, 0);
    videoContainer_->hide();
    mediaImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    auto* row = new QHBoxLayout;
    row->addWidget(imageContainer_, 1, Qt::AlignHCenter);
    cardLayout()->addLayout(row);
    setConstraintsForDisplayMode(CanvasActivityDisplayMode::EditorOnly);
}

int StepMediaCollectionViewCell::sizeModeForDisplayMode(CanvasActivityDisplayMode mode) {
    return mode == CanvasActivityDisplayMode::StepsOnly ? 1 : 0;
}

double StepMediaCollectionViewCell::mediaWidthFactor(CanvasActivityDisplayMode mode) { return sizeModeForDisplayMode(mode) == 0 ? 0.9 : 0.6; }

int StepMediaCollectionViewCell::mediaBoxWidth(int cellWidth, CanvasActivityDisplayMode mode) {
    // A cell 500 wide gives 450 in a compact mode, which is cut to 360, and 300 in StepsOnly. The
    // cut begins above a cell width of 400, and StepsOnly has none: 1000 gives 600.
    const int share = int(std::lround(cellWidth * mediaWidthFactor(mode)));
    return sizeModeForDisplayMode(mode) == 1 ? share : std::min(share, compactMediaWidth);
}

void StepMediaCollectionViewCell::configureForImage(const std::shared_ptr<ImageContainerModel>& image, StepMediaCellDelegate* delegate,
                                                    ImageView::ContentMode contentMode, CanvasActivityDisplayMode mode) {
    image_ = image;
    video_ = nullptr;
    clearPlayer();
    mediaImageView_->setContentMode(contentMode);
    const std::shared_ptr<ImageModel> regular = image ? image->regular() : nullptr;
    // No image, no regular size and no address all end as an empty string, for which loadMedia
    // shows the placeholder and stops.
    mediaUrl_ = regular ? regular->imageUrl().value_or(QString()) : QString();
    delegate_.set(delegate);
    setConstraintsForDisplayMode(mode);
    loadMedia();
}

void StepMediaCollectionViewCell::configureForVideo(const std::shared_ptr<StepVideoModel>& video, StepMediaCellDelegate* delegate,
                                                    CanvasActivityDisplayMode mode, QWidget* playerView) {
    video_ = video;
    image_ = nullptr;
    clearPlayer();
    mediaUrl_ = video ? video->preview().value_or(QString()) : QString();
    delegate_.set(delegate);
    setConstraintsForDisplayMode(mode);
    // With a player loadMedia is skipped, and with it the line that makes the container visible,
    // so that is done below instead.
    if (!playerView) {
        loadMedia();
        return;
    }
    videoContainer_->show();
    // The container's layout holds the player to its full size.
    videoContainer_->layout()->addWidget(playerView);
    playerView->show();
}

void StepMediaCollectionViewCell::setConstraintsForDisplayMode(CanvasActivityDisplayMode mode) {
    const bool regular = sizeModeForDisplayMode(mode) == 1;
    // The two priorities are only recorded here for their getters. The width itself follows from
    // mode_, which must therefore be set before fitMediaBox runs.
    regularPriority_ = regular ? requiredPriority : optionalPriority;
    compactPriority_ = regular ? optionalPriority : requiredPriority;
    mode_ = mode;
    fitMediaBox();
}

void StepMediaCollectionViewCell::resizeEvent(QResizeEvent* event) {
    fitMediaBox();
    StepBaseCollectionViewCell::resizeEvent(event);
}

// The box is the cell's share of the width whatever the picture's own size: a preview smaller
// than the box is scaled up to fill it as a larger picture is scaled down.
void StepMediaCollectionViewCell::fitMediaBox() { imageContainer_->setBoxWidth(mediaBoxWidth(width(), mode_)); }

void StepMediaCollectionViewCell::loadMedia() {
    videoContainer_->setVisible(video_ != nullptr);
    // The placeholder goes in before the address is checked, so a cell used again does not keep
    // its former picture when there is nothing to load.
    mediaImageView_->setStillImage(ImageColor::defaultProgram());
    const QUrl url(mediaUrl_);
    if (mediaUrl_.isEmpty() || !url.isValid()) return;
    ImageManager& images = imageManager_ ? *imageManager_ : ImageManager::sharedManager();
    QPointer<StepMediaCollectionViewCell> self(this);
    // The manager is not owned and may be gone before the load ends. It is watched apart from the
    // cell: without it the picture is still passed on, only with empty bytes.
    QPointer<ImageManager> manager(&images);
    const QString asked = mediaUrl_;
    // A failed load keeps the placeholder.
    images.loadImageWithURL(url).then(this, [self, manager, asked, url](const QImage& image) {
        if (!self || self->mediaUrl_ != asked || image.isNull()) return;
        self->setImage(image, manager ? manager->imageDataForURL(url).value_or(QByteArray()) : QByteArray());
    });
}

void StepMediaCollectionViewCell::setImage(const QImage& image, const QByteArray& data) {
    // The video gets its preview at once, without waiting for the worker's answer about animation.
    if (video_) video_->setPreviewImage(image);
    QPointer<StepMediaCollectionViewCell> self(this);
    const QString shown = mediaUrl_;
    animatedOnWorker(data).then(this, [self, shown, image, data](bool animated) {
        if (!self || self->mediaUrl_ != shown) return;
        // The decoded picture is the fallback both for bytes that are not animated and for
        // animated ones the view does not accept.
        if (!animated || !self->mediaImageView_->setAnimatedImageData(data)) self->mediaImageView_->setStillImage(Image(image));
        // Reported only once the picture is in place; for an image the video passed is null.
        if (StepMediaCellDelegate* target = self->delegate_.get()) target->stepMediaCellDidLoadVideo(self->video_);
    });
}

void StepMediaCollectionViewCell::mediaCellTapped() {
    StepMediaCellDelegate* target = delegate_.get();
    if (!target) return;
    if (video_)
        target->stepMediaCellDidTapContent(video_, videoContainer_);
    else if (image_)
        target->stepMediaCellDidTapContent(image_, imageContainer_);
}

void StepMediaCollectionViewCell::prepareForReuse() {
    // The delegate is told before the fields are cleared, since afterwards there would be no video
    // left to pass.
    if (StepMediaCellDelegate* target = delegate_.get()) target->stepMediaCellDidPrepareToReuse(video_);
    image_ = nullptr;
    video_ = nullptr;
}

void StepMediaCollectionViewCell::mousePressEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton)
        event->accept();
    else
        StepBaseCollectionViewCell::mousePressEvent(event);
}

void StepMediaCollectionViewCell::mouseReleaseEvent(QMouseEvent* event) {
    // The position is mapped from the cell into the box, so a release beside the picture or
    // outside the cell is no tap.
    if (event->button() == Qt::LeftButton && imageContainer_->rect().contains(imageContainer_->mapFrom(this, event->position().toPoint())))
        mediaCellTapped();
    StepBaseCollectionViewCell::mouseReleaseEvent(event);
}

// A player handed in for an earlier video is the steps screen's: it is let go, not deleted.
void StepMediaCollectionViewCell::clearPlayer() {
    QLayout* room = videoContainer_->layout();
    // takeAt gives up the layout item, which has to be deleted here, but the player stays a child
    // of the container until setParent releases it.
    while (QLayoutItem* item = room->takeAt(0)) {
        if (QWidget* player = item->widget()) player->setParent(nullptr);
        delete item;
    }
}

}  // namespace kuldar
