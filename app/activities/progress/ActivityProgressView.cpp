/*
 * Paints a horizontal progress bar as two round-capped lines, a track with a fill over it. The
 * setters store a value and ask for a repaint; paintEvent then passes the current size, fraction
 * and layout direction to strokesFor, which works out the lines from its arguments alone.
 */
#include "app/activities/progress/ActivityProgressView.h"

#include "app/ui/kit/base/TrovColor.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kuldar {

ActivityProgressView::ActivityProgressView(QWidget* parent)
    : QWidget(parent), fillColor_(TrovColor::quevBlue()), uncompletedColor_(TrovColor::quevLightGray()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActivityProgressView::setPercentComplete(double fraction) {
    percentComplete_ = fraction;
    update();
}

void ActivityProgressView::setBarCornerRadius(double radius) {
    barCornerRadius_ = radius;
    update();
}

// The round caps reach h/2 past a line's ends, so ends inset by h keep them inside the widget. At
// 200 by 10 the track runs from 10 to 190, and a fraction of 0.25 fills 10 to 55, or 190 to 145
// right to left.
std::optional<ActivityProgressView::Strokes> ActivityProgressView::strokesFor(QSizeF size, double fraction,
                                                                              Qt::LayoutDirection direction) {
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 || h <= 0) return std::nullopt;
    Strokes strokes;
    strokes.track = {h, w - h, h};
    // The fill stays unset here, because round caps would show a dot even on a line of no length.
    if (fraction <= 0) return strokes;
    // A fraction past 1 (a recount that overshot) still ends at the track's end.
    const double length = std::min((w - 2 * h) * fraction, w - 2 * h);
    if (direction == Qt::RightToLeft) strokes.fill = Stroke{w - h, w - h - length, h};
    else strokes.fill = Stroke{h, h + length, h};
    return strokes;
}

void ActivityProgressView::paintEvent(QPaintEvent*) {
    const std::optional<Strokes> strokes = strokesFor(size(), percentComplete_, layoutDirection());
    if (!strokes) return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const double middle = height() / 2.0;
    const auto draw = [&](const Stroke& stroke, const QColor& colour) {
        QPen pen(colour, stroke.width, Qt::SolidLine, Qt::RoundCap);
        painter.setPen(pen);
        painter.drawLine(QPointF(stroke.from, middle), QPointF(stroke.to, middle));
    };
    draw(strokes->track, uncompletedColor_);
    if (strokes->fill) draw(*strokes->fill, fillColor_);
}

}  // namespace kuldar
