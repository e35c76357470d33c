/*
 * Paints a two-coloured needle by moving the painter's origin to the pivot and turning it, so both
 * halves are plain triangles along the vertical axis.
 */
#include "app/drive/CompassNeedleView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QPainterPath>

#include <numbers>

namespace kuldar {

CompassNeedleView::CompassNeedleView(QWidget* parent) : QWidget(parent) {
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

void CompassNeedleView::setAngle(double radians) {
    angle_ = radians;
    update();
}

void CompassNeedleView::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double h = height();
    const QPointF pivot(width() / 2.0, h / 2 + 3);
    painter.translate(pivot);
    // QPainter wants degrees and turns clockwise on the screen for positive angles.
    painter.rotate(angle_ * 180 / std::numbers::pi);
    // With a height of 40 the pivot lies at 23 and half is 16: the red tip reaches up to 7, the
    // white one, 6 shorter, down to 33.
    const double half = h / 2 - 4;
    const double w = std::max(3.0, width() / 8.0);
    QPainterPath north;
    north.moveTo(0, -half);
    north.lineTo(w, 0);
    north.lineTo(-w, 0);
    north.closeSubpath();
    painter.fillPath(north, TrovColor::quevRed().toQColor());
    QPainterPath south;
    south.moveTo(0, half - 6);
    south.lineTo(w, 0);
    south.lineTo(-w, 0);
    south.closeSubpath();
    painter.fillPath(south, QColor(Qt::white));
    painter.setBrush(TrovColor::quevNavy().toQColor());
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(0, 0), 2.5, 2.5);
}

}  // namespace kuldar
