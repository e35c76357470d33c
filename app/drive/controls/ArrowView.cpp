/*
 * Draws one filled arrow, centred in the widget and turned to the set angle. The setters only
 * store their value and schedule a repaint; paintEvent then fits the unit-square path to the
 * widget.
 */
#include "app/drive/controls/ArrowView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>

#include <algorithm>
#include <numbers>

namespace kuldar {

ArrowView::ArrowView(QWidget* parent) : QWidget(parent), color_(TrovColor::quevBlack())
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void ArrowView::setRotation(double radians)
{
    rotation_ = radians;
    update();
}

void ArrowView::setColor(QColor color)
{
    color_ = color;
    update();
}

QPainterPath ArrowView::arrowPath()
{
    // A head over a shaft.
    QPainterPath arrow;
    arrow.moveTo(0, -0.5);
    arrow.lineTo(0.4, -0.05);
    arrow.lineTo(0.12, -0.05);
    arrow.lineTo(0.12, 0.5);
    arrow.lineTo(-0.12, 0.5);
    arrow.lineTo(-0.12, -0.05);
    arrow.lineTo(-0.4, -0.05);
    arrow.closeSubpath();
    return arrow;
}

void ArrowView::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Painter transforms reach the path in reverse order: it is scaled, turned about its own
    // middle, then moved to the widget's centre. An angle of pi/2 becomes 90 degrees and points
    // right.
    painter.translate(width() / 2.0, height() / 2.0);
    painter.rotate(rotation_ * 180 / std::numbers::pi);
    const double side = std::min(width(), height());
    painter.scale(side, side);
    painter.fillPath(arrowPath(), color_);
}

}  // namespace kuldar
