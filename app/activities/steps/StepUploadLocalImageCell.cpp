/*
 * Fills a card with a picture that is either handed in directly or requested by a photo asset's
 * identifier. For an asset, a cache shared by all cells is tried first and a hit appears at once.
 * On a miss the cell is emptied and a request goes out, whose callback stores the picture and then
 * fades it in. A request number kept in the cell decides whether a late picture still belongs
 * there.
 */
#include "app/activities/steps/StepUploadLocalImageCell.h"

#include "app/content/records/PHAssetInfo.h"
#include "app/platform/PhotoLibrary.h"
#include "app/foundation/core/Macros.h"
#include "app/ui/kit/base/TrovFont.h"
#include "app/ui/kit/inputs/AdjustableFontLabel.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QCache>
#include <QGridLayout>
#include <QPointer>

#include <climits>

namespace kuldar {

namespace {

// A 250-point thumbnail of a photo takes about 190 KB: room for a recording session's roll of
// 300. A grid scrolled through more than the cache holds finds none of them again (the least
// recently used is always the next one needed), and every cell is then drawn twice and faded in.
QCache<QString, QImage>& thumbnails() {
    // Costs are counted in bytes, so the limit is 67,108,864 bytes: a 250 by 188 picture at 4
    // bytes a pixel costs 188,000, and about 356 of those fit.
    static QCache<QString, QImage> cache(64 * 1024 * 1024);
    return cache;
}

// The numbers run across all cells and start at 1, so the 0 of a fresh cell matches no request.
// The counter has no lock and must stay on one thread.
qint32 nextRequestId() {
    static qint32 last = 0;
    return ++last;
}

}  // namespace

// videoContainer_ is created inside imageView_, so imageView_ must stay declared before it in the
// class: members are initialised in declaration order.
StepUploadLocalImageCell::StepUploadLocalImageCell(QWidget* parent)
    : StepBaseCollectionViewCell(parent),
      imageView_(new ImageView(Image(), backgroundCardView())),
      titleLabel_(new AdjustableFontLabel(backgroundCardView())),
      videoContainer_(new QWidget(imageView_)) {
    titleLabel_->setText(Macros::trovString(QStringLiteral("Upload To Program")));
    titleLabel_->setFont(TrovFont::mediumTrovFontOfSize(17));
    titleLabel_->awakeFromNib();
    imageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    imageView_->setMinimumSize(thumbnailSize / 2, thumbnailSize / 2);
    auto* badge = new ImageView(ImageColor::bundledImageNamed(QStringLiteral("play_small")), videoContainer_);
    badge->setFixedSize(24, 24);
    auto* badgeRow = new QHBoxLayout(videoContainer_);
    badgeRow->setContentsMargins(6, 6, 6, 6);
    badgeRow->addWidget(badge, 0, Qt::AlignLeft | Qt::AlignBottom);
    auto* stack = new QGridLayout(imageView_);
    stack->setContentsMargins(0, 0, 0, 0);
    stack->addWidget(videoContainer_, 0, 0, Qt::AlignLeft | Qt::AlignBottom);
    videoContainer_->hide();
    cardLayout()->addWidget(titleLabel_);
    cardLayout()->addWidget(imageView_, 1);
    ViewQuadrilateral::maskTopLeftRightDefaultCornerRadius(backgroundCardView());
}

void StepUploadLocalImageCell::clearThumbnailCache() { thumbnails().clear(); }

void StepUploadLocalImageCell::configureWithImage(const QImage& image, bool forVideo) {
    videoContainer_->setVisible(forVideo);
    imageView_->setImage(Image(image));
}

void StepUploadLocalImageCell::configureWithLocalAssetInfo(const PHAssetInfo& info) {
    PhotoLibrary& library = library_ ? *library_ : PhotoLibrary::shared();
    const PhotoFetchResult all = library.fetchAssets(PhotoFetchFilter::All);
    std::optional<PhotoAsset> found;
    for (const PhotoAsset& asset : all.assets())
        if (asset.localIdentifier() == info.localAssetId()) found = asset;
    if (found) {
        configureWithLocalAsset(*found);
        return;
    }
    // An earlier request of this cell must not fill it now.
    requestId_ = nextRequestId();
    // A reused cell may still show the badge of an earlier video.
    videoContainer_->hide();
    imageView_->setImage(Image());
}

void StepUploadLocalImageCell::configureWithLocalAsset(const PhotoAsset& asset) {
    videoContainer_->setVisible(asset.mediaType() == PhotoAssetMediaType::Video);
    const QString identifier = asset.localIdentifier();
    // The number is renewed before the cache is tried, so that a hit also outdates a request still
    // under way.
    requestId_ = nextRequestId();
    // The cache owns this picture and a later insert may delete it, so the pointer is used at once
    // and not kept.
    if (const QImage* kept = thumbnails().object(identifier)) {
        showThumbnail(*kept, false);
        return;
    }
    imageView_->setImage(Image());
    QPointer<StepUploadLocalImageCell> self(this);
    const qint32 request = requestId_;
    ImageColor::imageFromLocalAssetId(identifier, thumbnailSize, [self, request, identifier](const Image& picture) {
        if (picture.isNull()) return;
        const QImage pixels = picture.pixels();
        // The cache takes ownership and deletes a picture at once if it costs more than the whole
        // limit, which is why the code below shows its own copy.
        thumbnails().insert(identifier, new QImage(pixels), int(qMin<qsizetype>(pixels.sizeInBytes(), INT_MAX)));
        if (!self || self->requestId_ != request) return;
        self->showThumbnail(pixels, true);
    });
}

void StepUploadLocalImageCell::showThumbnail(const QImage& image, bool dissolve) {
    if (dissolve) ViewQuadrilateral::crossFadeWithDuration(imageView_, crossDissolveSeconds);
    imageView_->setImage(Image(image));
}

}  // namespace kuldar
