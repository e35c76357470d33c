/*
 * Paints a button from two optional colours and a selected flag: each setter stores its value and
 * requests a repaint, and painting lays down fill, border and title in that order, skipping an
 * unset colour. The title's font is worked out anew at every paint, so it follows the width
 * without being stored.
 */
#include "app/drive/charts/LegendToggleButton.h"

#include "app/drive/charts/ChartColors.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kuldar {

namespace {

constexpr int titlePadding = 8;

}  // namespace

LegendToggleButton::LegendToggleButton(QWidget* parent) : QAbstractButton(parent) {
    setFont(TrovFont::mediumTrovFontOfSize(titleSize));
    setCursor(Qt::PointingHandCursor);
}

void LegendToggleButton::setFillColor(std::optional<QColor> color) {
    fillColor_ = std::move(color);
    update();
}

void LegendToggleButton::setBorderColor(std::optional<QColor> color) {
    borderColor_ = std::move(color);
    update();
}

void LegendToggleButton::setSelected(bool selected) {
    selected_ = selected;
    update();
}

QColor LegendToggleButton::titleColor() const {
    return selected_ ? QColor(Qt::white) : ChartColors::textColor();
}

QFont LegendToggleButton::fittedTitleFont() const {
    QFont fitted = font();
    const double room = std::max(1, width() - 2 * titlePadding);
    const double needed = QFontMetricsF(fitted).horizontalAdvance(text());
    // At width 76 the room is 60, so a 13 point title needing 80 gets 13 * 60 / 80 = 9.75; one
    // needing over 120 stops at 6.5 and overruns the room.
    if (needed > room) fitted.setPointSizeF(std::max(font().pointSizeF() / 2, font().pointSizeF() * room / needed));
    return fitted;
}

QSize LegendToggleButton::sizeHint() const {
    return {QFontMetrics(font()).horizontalAdvance(text()) + 2 * titlePadding, height};
}

void LegendToggleButton::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    // Inset by half the pen's width, so that the border's stroke stays inside the widget.
    const QRectF shape = QRectF(rect()).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(shape, cornerRadius, cornerRadius);
    if (fillColor_) painter.fillPath(outline, *fillColor_);
    if (borderColor_) {
        painter.setPen(QPen(*borderColor_, 1));
        painter.drawPath(outline);
    }
    painter.setFont(fittedTitleFont());
    painter.setPen(titleColor());
    painter.drawText(rect(), Qt::AlignCenter, text());
}

}  // namespace kuldar
