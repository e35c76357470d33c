/*
 * Shows one Image inside the widget's bounds. On each paint, imageFrame places the picture by
 * content mode and scaledPixels decides who scales it: ScaledImageCache supplies a copy of the
 * exact device size, or the painter draws the rendered image itself.
 */
#include "app/ui/kit/views/ImageView.h"

#include "app/ui/kit/views/ScaledImageCache.h"
#include "app/ui/kit/views/ViewTint.h"

#include <QPainter>

#include <cmath>

namespace kuldar {

ImageView::ImageView(const Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageView::setImage(const Image& image) {
    image_ = image;
    // The size hint comes from the image, so the layout has to ask again; a change of content mode
    // needs only a repaint.
    updateGeometry();
    update();
}

void ImageView::setContentMode(ContentMode mode) {
    contentMode_ = mode;
    update();
}

QRectF ImageView::imageFrame() const {
    const QRectF bounds(rect());
    const QSizeF natural = image_.size();
    if (image_.isNull() || natural.isEmpty()) return {};
    QSizeF size = bounds.size();
    if (contentMode_ == ContentMode::ScaleAspectFit) size = natural.scaled(bounds.size(), Qt::KeepAspectRatio);
    else if (contentMode_ == ContentMode::Center) size = natural;
    // An image of 200 by 100 points fitted into 100 by 100 gets the frame (0, 25, 100, 50). In
    // Center mode a larger image reaches past the bounds on both sides.
    return QRectF(bounds.center() - QPointF(size.width() / 2, size.height() / 2), size);
}

QSize ImageView::sizeHint() const {
    const QSizeF natural = image_.size();
    return QSize(static_cast<int>(std::ceil(natural.width())), static_cast<int>(std::ceil(natural.height())));
}

void ImageView::paintEvent(QPaintEvent*) {
    if (image_.isNull()) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QRectF frame = imageFrame();
    const QColor tint = ViewTint::of(this);
    if (const std::optional<QSize> pixels = scaledPixels(painter, frame))
        painter.drawImage(frame, ScaledImageCache::shared().scaled(image_, tint, *pixels));
    else
        painter.drawImage(frame, image_.rendered(tint));
}

// The device pixels the frame covers when the image is drawn at a size other than its own and
// neither turned nor sheared on the way; none otherwise (the painter then draws it as it is).
std::optional<QSize> ImageView::scaledPixels(const QPainter& painter, const QRectF& frame) const {
    const QTransform& device = painter.deviceTransform();
    // A mirroring transform still counts as a scale, so its negative factors are tested
    // separately.
    if (device.type() > QTransform::TxScale || device.m11() <= 0 || device.m22() <= 0) return std::nullopt;
    const QSizeF mapped = device.mapRect(frame).size();
    const QSize pixels(qRound(mapped.width()), qRound(mapped.height()));
    const QSizeF own = image_.size() * image_.scale();
    const QSize source(qRound(own.width()), qRound(own.height()));
    // An image of 100 pixels at scale 2 in a 50 point frame on a screen of ratio 2 matches exactly
    // and needs no scaled copy.
    if (pixels.isEmpty() || pixels == source) return std::nullopt;
    return pixels;
}

}  // namespace kuldar
