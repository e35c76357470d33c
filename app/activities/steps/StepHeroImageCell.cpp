/*
 * Fills the cell with a step's picture: each call for an address first puts up a grey image and
 * then asks the loader for the picture, which replaces the grey if it is still wanted.
 */
#include "app/activities/steps/StepHeroImageCell.h"

#include "app/activities/steps/StepCellImageLoader.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"

#include <QBoxLayout>
#include <QGuiApplication>
#include <QPointer>
#include <QScreen>

namespace kuldar {

StepHeroImageCell::StepHeroImageCell(QWidget* parent) : CollectionViewCell(parent), imageView_(new ImageView({}, contentView())) {
    imageView_->setContentMode(ImageView::ContentMode::ScaleToFill);
    auto* layout = new QVBoxLayout(contentView());
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(imageView_);
}

void StepHeroImageCell::configureWithHeroImageUrl(const QString& url) {
    imageUrl_ = url;
    const QScreen* screen = QGuiApplication::primaryScreen();
    // The image is stretched to the cell, so a single point will do when there is no screen to
    // take a size from.
    imageView_->setImage(ImageColor::imageWithColor(QColor(TrovColor::quevGray()), screen ? QSizeF(screen->size()) : QSizeF(1, 1)));
    const QUrl asked = StepCellImageLoader::urlFromText(url);
    QPointer<StepHeroImageCell> self(this);
    StepCellImageLoader::load(this, asked, imageManager_, [self, asked](const QImage& image, bool immediate) {
        // By now the cell may be gone or set to another address, so the current address is
        // compared with the one asked for. A null image leaves the grey in place.
        if (!self || image.isNull() || StepCellImageLoader::urlFromText(self->imageUrl_) != asked) return;
        if (!immediate) ViewQuadrilateral::crossFadeWithDuration(self->imageView_, crossDissolveSeconds);
        self->imageView_->setImage(Image(image));
    });
}

}  // namespace kuldar
