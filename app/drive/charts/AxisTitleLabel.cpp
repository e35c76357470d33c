/*
 * Draws a chart axis's title as a single centred line, upright or turned a quarter to the left,
 * and sizes itself to match.
 */
#include "app/drive/charts/AxisTitleLabel.h"

#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QPainter>

namespace kuldar {

AxisTitleLabel::AxisTitleLabel(QWidget* parent) : QWidget(parent) {
    setFont(TrovFont::lightTrovFontOfSize(12));
    color_ = ChartColors::textColor();
}

void AxisTitleLabel::setText(const QString& text) {
    text_ = text;
    // The size hint depends on the text, so the layout has to ask again; a repaint alone would
    // keep the old room.
    updateGeometry();
    update();
}

void AxisTitleLabel::setRotatedUpward(bool rotated) {
    rotatedUpward_ = rotated;
    updateGeometry();
    update();
}

QSize AxisTitleLabel::sizeHint() const {
    const QFontMetrics metrics(font());
    const QSize line(metrics.horizontalAdvance(text_), metrics.height());
    return rotatedUpward_ ? line.transposed() : line;
}

void AxisTitleLabel::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setPen(color_);
    painter.setFont(font());
    QRectF area = rect();
    if (rotatedUpward_) {
        // Moving the origin to the centre must come before the turn, so that the text turns in
        // place. A widget 20 wide and 100 high then draws into a rectangle 100 wide and 20 high
        // around that origin.
        painter.translate(area.center());
        painter.rotate(-90);
        area = QRectF(-area.height() / 2, -area.width() / 2, area.height(), area.width());
    }
    painter.drawText(area, Qt::AlignCenter, text_);
}

}  // namespace kuldar
