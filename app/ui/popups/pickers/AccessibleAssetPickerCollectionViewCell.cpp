/*
 * Shows one photo asset in a grid cell that is reused for others. Configuring puts the placeholder
 * up at once and asks for the picture, which may come after the cell has moved on to another asset
 * or has been destroyed. A request number and a guarded pointer decide whether the answer is still
 * wanted.
 */
#include "app/ui/popups/pickers/AccessibleAssetPickerCollectionViewCell.h"

#include "app/platform/PhotoAsset.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/kit/views/ImageView.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QBoxLayout>
#include <QPainter>
#include <QPointer>

namespace kuldar {

AccessibleAssetPickerCollectionViewCell::AccessibleAssetPickerCollectionViewCell(QWidget* parent)
    : CollectionViewCell(parent), displayImageView_(new ImageView(Image(placeholderPicture()), contentView())) {
    displayImageView_->setContentMode(ImageView::ContentMode::ScaleAspectFit);
    contentView()->setAutoFillBackground(true);
    applyStyle();
    auto* fill = new QVBoxLayout(contentView());
    fill->setContentsMargins(0, 0, 0, 0);
    fill->addWidget(displayImageView_);
}

void AccessibleAssetPickerCollectionViewCell::configureWithAsset(const PhotoAsset& asset) {
    localIdentifier_ = asset.localIdentifier();
    // The flag and the placeholder are reset together, before the request, so a reused cell does
    // not go on showing the previous asset's picture.
    showsPicture_ = false;
    displayImageView_->setImage(Image(placeholderPicture()));
    // A reused cell may have asked for another asset's picture: only the latest request counts.
    const quint64 request = ++request_;
    // The callback may outlive the cell; QPointer turns null when the cell is destroyed.
    QPointer<AccessibleAssetPickerCollectionViewCell> self(this);
    ImageColor::imageFromLocalAssetId(localIdentifier_, targetSize, [self, request](const Image& picture) {
        // Configured for one asset (request 1) and then another (request 2), the cell drops the
        // first picture, since 1 is no longer request_. A null picture leaves the placeholder up
        // and showsPicture_ false.
        if (!self || self->request_ != request || picture.isNull()) return;
        self->showsPicture_ = true;
        self->displayImageView_->setImage(picture);
    });
}

bool AccessibleAssetPickerCollectionViewCell::event(QEvent* event) {
    // The colours are set again on a trait change, and the event still goes on to the base class.
    if (ViewTraits::isTraitChange(event)) applyStyle();
    return CollectionViewCell::event(event);
}

// A quiet square behind a picture narrower or lower than the item.
void AccessibleAssetPickerCollectionViewCell::applyStyle() {
    QPalette colors = contentView()->palette();
    colors.setColor(QPalette::Window, ViewTraits::isDark(this) ? QColor(0x2C, 0x2C, 0x2E) : QColor(0xF2, 0xF2, 0xF7));
    contentView()->setPalette(colors);
}

// A grey frame with a mountain and a sun: a picture that is not (yet) there.
QImage AccessibleAssetPickerCollectionViewCell::placeholderPicture() {
    // Drawn once, on the first call; later calls return the same picture.
    static const QImage picture = [] {
        QImage canvas(120, 120, QImage::Format_ARGB32_Premultiplied);
        canvas.fill(QColor(0xE5, 0xE5, 0xEA));
        QPainter painter(&canvas);
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setPen(Qt::NoPen);
        painter.setBrush(QColor(0xAE, 0xAE, 0xB2));
        painter.drawEllipse(QPointF(78, 42), 10, 10);
        // Two peaks, at (52, 54) and (80, 66), with a dip at (70, 78) between them; y grows
        // downwards, so the base lies at 92.
        const QPointF mountain[] = {{24, 92}, {52, 54}, {70, 78}, {80, 66}, {98, 92}};
        painter.drawPolygon(mountain, 5);
        return canvas;
    }();
    return picture;
}

}  // namespace kuldar
