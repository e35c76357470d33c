/*
 * Fills a media strip cell with a picture from one of four sources: a ready image, a web address,
 * a local file or a photo-library item. The configure methods begin with beginConfiguration, which
 * raises a counter shared by the sources, so a later call outdates the loads still under way.
 * Callbacks that come later hold a ticket and touch the views only while it is current. A picture
 * that fails to load from an address, file or library gives way to the default one. isVideo_
 * matters to the web path alone, and must be set before it.
 */
#include "app/browse/details/strip/ContentMediaCollectionViewCell.h"

#include "app/platform/Error.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/ImageManager.h"
#include "app/foundation/util/TrovUrl.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ActivityIndicatorView.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/MainScreen.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

namespace kuldar {

namespace {

constexpr int playMarkSize = 40;
constexpr int spinnerSize = 30;

}  // namespace

ContentMediaCollectionViewCell::ContentMediaCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent),
      mediaImageView_(new ImageView({}, contentView())),
      videoContainer_(new QWidget(contentView())),
      activityIndicator_(new ActivityIndicatorView(contentView())) {
    mediaImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    auto* playMark = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("play_small")), videoContainer_);
    playMark->setObjectName(QStringLiteral("playMark"));
    playMark->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    playMark->setAttribute(Qt::WA_TransparentForMouseEvents);
    // The container covers the whole picture, so without this it would take the clicks meant for
    // what lies beneath.
    videoContainer_->setAttribute(Qt::WA_TransparentForMouseEvents);
    videoContainer_->hide();
    activityIndicator_->setHidesWhenStopped(true);
    activityIndicator_->setColor(TrovColor::quevGray().toQColor());
}

void ContentMediaCollectionViewCell::layoutSubviews() {
    const QRect bounds = contentView()->rect();
    mediaImageView_->setGeometry(bounds);
    videoContainer_->setGeometry(bounds);
    // The mark is found by the object name given in the constructor; a change of one name without
    // the other leaves it unplaced. In bounds of 200 by 100 the centre is (99, 49), which puts the
    // 40-wide mark at (79, 29).
    if (auto* playMark = videoContainer_->findChild<QWidget*>(QStringLiteral("playMark")))
        playMark->setGeometry(QRect(QPoint(0, 0), QSize(playMarkSize, playMarkSize)).translated(bounds.center() - QPoint(playMarkSize / 2, playMarkSize / 2)));
    activityIndicator_->setGeometry(QRect(QPoint(0, 0), QSize(spinnerSize, spinnerSize)).translated(bounds.center() - QPoint(spinnerSize / 2, spinnerSize / 2)));
    ViewQuadrilateral::makeBordered(mediaImageView_, MainScreen::scale() == 2 ? 0.5 : 1.0, TrovColor::quevGray().toQColor());
}

void ContentMediaCollectionViewCell::configureWithImage(const Image& image) {
    // The picture is set at once and needs no ticket, but the number must still go up, or a load
    // begun earlier could overwrite it.
    beginConfiguration();
    imagePath_.clear();
    mediaImageView_->setImage(image);
    videoContainer_->hide();
    activityIndicator_->stopAnimating();
}

void ContentMediaCollectionViewCell::configureWithImagePath(const QString& path) {
    const Ticket ticket = beginConfiguration();
    imagePath_ = path;
    videoContainer_->setVisible(isVideo_);
    activityIndicator_->startAnimating();
    // Replaces the reused cell's former picture while the new one is on its way.
    mediaImageView_->setImage(ImageColor::contentPlaceHolderImage());
    ImageManager& images = imageManager_ ? *imageManager_ : ImageManager::sharedManager();
    const QUrl url(path);
    // Asked before the load starts, so that it tells whether the picture was there already: a
    // cached one is set plainly, a fetched one dissolves in.
    const bool cached = images.imageFromMemoryCacheForURL(url).has_value();
    Futures::handleToEnd(
        images.loadImageWithURL(url), this,
        [ticket, cached](const QImage& image) {
            if (!ticket.isCurrent()) return;
            ticket.cell->activityIndicator_->stopAnimating();
            // A load can end without an error and still bring a null image, which is treated like
            // a failure.
            if (image.isNull())
                ticket.cell->showDefaultProgram();
            else if (cached)
                ticket.cell->mediaImageView_->setImage(Image(image));
            else
                ticket.cell->setImageDissolving(Image(image));
        },
        [ticket](const Error&) {
            if (!ticket.isCurrent()) return;
            ticket.cell->activityIndicator_->stopAnimating();
            ticket.cell->showDefaultProgram();
        });
}

void ContentMediaCollectionViewCell::configureLocalMedia(const QString& filePath) {
    const Ticket ticket = beginConfiguration();
    imagePath_.clear();
    const QUrl file = QUrl::fromLocalFile(filePath);
    activityIndicator_->stopAnimating();
    if (!TrovUrl::isMovieFile(file)) {
        // A still picture is read here and now, so this branch has no use for the ticket; only the
        // movie's first frame comes through a callback.
        videoContainer_->hide();
        const Image picture = Image::fromFile(filePath);
        if (picture.isNull())
            showDefaultProgram();
        else
            mediaImageView_->setImage(picture);
        return;
    }
    videoContainer_->show();
    ImageColor::imageFirstFrameFromVideoFile(file, [ticket](const Image& frame) {
        if (!ticket.isCurrent()) return;
        if (frame.isNull())
            ticket.cell->showDefaultProgram();
        else
            ticket.cell->mediaImageView_->setImage(frame);
    });
}

void ContentMediaCollectionViewCell::configureLocalMediaFromLibrary(const QString& localIdentifier, bool isVideo) {
    const Ticket ticket = beginConfiguration();
    imagePath_.clear();
    videoContainer_->setVisible(isVideo);
    ImageColor::imageFromLocalAssetId(localIdentifier, [ticket](const Image& image) {
        if (!ticket.isCurrent()) return;
        if (image.isNull())
            ticket.cell->showDefaultProgram();
        else
            ticket.cell->setImageDissolving(image);
        // Ends a spinner left running by an earlier configureWithImagePath, whose own callbacks
        // can no longer stop it because their ticket is outdated.
        ticket.cell->activityIndicator_->stopAnimating();
    });
}

// A reused cell's earlier picture may come after the new one was asked for: each configuration
// takes a new number, and only the latest one's picture (and the end of its spinner) is shown.
ContentMediaCollectionViewCell::Ticket ContentMediaCollectionViewCell::beginConfiguration() {
    // The number is raised before it is copied. Two calls on a new cell give tickets 1 and 2; a
    // callback holding 1 then finds 2 in the cell and returns.
    return Ticket{QPointer<ContentMediaCollectionViewCell>(this), ++configuration_};
}

// The QPointer turns null when the cell is destroyed, and is tested first so that the number is
// read only from a living cell.
bool ContentMediaCollectionViewCell::Ticket::isCurrent() const { return cell && cell->configuration_ == number; }

void ContentMediaCollectionViewCell::showDefaultProgram() { mediaImageView_->setImage(ImageColor::defaultProgram()); }

void ContentMediaCollectionViewCell::setImageDissolving(const Image& image) {
    // Asked for while the view still holds the old picture, ahead of the change.
    ViewQuadrilateral::crossFadeWithDuration(mediaImageView_, crossDissolveSeconds);
    mediaImageView_->setImage(image);
}

}  // namespace kuldar
