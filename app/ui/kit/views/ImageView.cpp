#include "app/ui/kit/views/ImageView.h"

#include "app/ui/kit/views/ViewTint.h"

#include <QPainter>

#include <cmath>

namespace kuldar {

ImageView::ImageView(const Image& image, QWidget* parent) : QWidget(parent), image_(image) {
    setAttribute(Qt::WA_TranslucentBackground);
}

void ImageView::setImage(const Image& image) {
    image_ = image;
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
    painter.drawImage(imageFrame(), image_.rendered(ViewTint::of(this)));
}

}  // namespace kuldar
