/*
 * Paints one pixmap fitted to the widget, applying opacity and vertical scale at paint time. With
 * a loader, the picture is made once, by the first visible paint or by image(), whichever comes
 * first.
 */
#include "app/shell/startup/SplashImageView.h"

#include <QPainter>

#include <utility>

namespace kuldar {

SplashImageView::SplashImageView(const Image& image, QWidget* parent)
    : QWidget(parent), image_(image), pixmap_(image.pixmap()) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

SplashImageView::SplashImageView(std::function<Image()> load, QWidget* parent) : QWidget(parent), load_(std::move(load)) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

const Image& SplashImageView::image() {
    loadIfNeeded();
    return image_;
}

void SplashImageView::loadIfNeeded() {
    if (!load_) return;
    // load_ is emptied before the loader runs, so a call that comes back here meanwhile returns at
    // the guard.
    image_ = std::exchange(load_, nullptr)();
    pixmap_ = image_.pixmap();
    updateGeometry();
}

void SplashImageView::setAlpha(double alpha) {
    if (alpha == alpha_) return;
    alpha_ = alpha;
    update();
}

void SplashImageView::setScaleY(double scale) {
    if (scale == scaleY_) return;
    scaleY_ = scale;
    update();
}

QSize SplashImageView::sizeHint() const { return image_.isNull() ? QSize() : image_.size().toSize(); }

void SplashImageView::paintEvent(QPaintEvent*) {
    if (alpha_ <= 0) return;
    loadIfNeeded();
    if (pixmap_.isNull()) return;
    QSizeF drawn = image_.size();
    drawn.scale(size(), Qt::KeepAspectRatio);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    painter.setOpacity(alpha_);
    // The origin moves to the centre so that both halves shrink alike: a picture 240 high at scale
    // 0.1 is drawn 24 high, 12 on each side.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.scale(1.0, scaleY_);
    painter.drawPixmap(QRectF(QPointF(-drawn.width() / 2, -drawn.height() / 2), drawn), pixmap_, pixmap_.rect());
}

}  // namespace kuldar
