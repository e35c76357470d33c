/*
 * Paints its picture in nine pieces in place of the base class's drawing, and lets mouse events
 * through to whatever lies beneath.
 */
#include "app/classes/assignments/CardBackgroundImageView.h"

#include <QPainter>
#include <qdrawutil.h>

namespace kuldar {

CardBackgroundImageView::CardBackgroundImageView(QWidget* parent) : ImageView({}, parent) {
    setContentMode(ContentMode::ScaleToFill);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CardBackgroundImageView::paintEvent(QPaintEvent*) {
    if (image().isNull()) return;
    QPixmap picture = image().pixmap();
    // With the ratio at 1, the picture's size and the source margins are both in pixels: at scale
    // 2, a 10 point border is 20 pixels.
    picture.setDevicePixelRatio(1);
    const double scale = image().scale() > 0 ? image().scale() : 1.0;
    const int cap = capInset;
    const int pixelCap = int(cap * scale);
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    qDrawBorderPixmap(&painter, rect(), QMargins(cap, cap, cap, cap), picture, picture.rect(),
                      QMargins(pixelCap, pixelCap, pixelCap, pixelCap));
}

}  // namespace kuldar
