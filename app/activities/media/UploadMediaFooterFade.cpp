/*
 * Paints a white gradient over whatever lies beneath it, its strength set from outside through
 * setOpacity.
 */
#include "app/activities/media/UploadMediaFooterFade.h"

#include "app/ui/kit/views/GradientLayer.h"

#include <QPainter>
#include <QPainterPath>

namespace kuldar {

UploadMediaFooterFade::UploadMediaFooterFade(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setAttribute(Qt::WA_NoSystemBackground);
}

void UploadMediaFooterFade::setOpacity(double opacity) {
    // An unchanged value asks for no repaint, which keeps repeated calls during scrolling cheap.
    if (opacity_ == opacity) return;
    opacity_ = opacity;
    update();
}

void UploadMediaFooterFade::paintEvent(QPaintEvent*) {
    if (opacity_ <= 0) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Multiplies the gradient's own alpha: at 0.5 the lower edge is 0.45 white instead of 0.9.
    painter.setOpacity(opacity_);
    QPainterPath corners;
    corners.addRoundedRect(rect(), 4, 4);
    painter.setClipPath(corners);
    GradientLayer{QRectF(rect()), {QColor(255, 255, 255, 0), QColor::fromRgbF(1, 1, 1, 0.9f)}}.paint(painter);
}

}  // namespace kuldar
