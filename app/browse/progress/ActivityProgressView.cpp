/*
 * Paints a progress bar as two round-capped lines, the done part over the track. The setters store
 * a value and ask for a repaint; paintEvent then gets its geometry from strokesFor, which works
 * from its arguments alone. The track colour is looked up during painting rather than stored, so a
 * change of interface style needs nothing more than another repaint.
 */
#include "app/browse/progress/ActivityProgressView.h"

#include "app/ui/kit/base/ColorTable.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/ViewTraits.h"

#include <QPainter>
#include <QPen>

#include <algorithm>

namespace kuldar {

ActivityProgressView::ActivityProgressView(QWidget* parent)
    : QWidget(parent), fillColor_(TrovColor::quevBlue()) {
    setAttribute(Qt::WA_TranslucentBackground);
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Fixed);
}

void ActivityProgressView::setPercentComplete(double fraction) {
    percentComplete_ = fraction;
    update();
}

QColor ActivityProgressView::uncompletedColor() const {
    return uncompletedColor_.value_or(trackColor(ViewTraits::of(this).userInterfaceStyle));
}

void ActivityProgressView::setUncompletedColor(const QColor& color) {
    uncompletedColor_ = color;
    update();
}

// The page menu's hairline is the same light grey as the track, with a grey of the dark style.
QColor ActivityProgressView::trackColor(InterfaceStyle style) {
    const QColor fallback = style == InterfaceStyle::Dark ? QColor(0x3A, 0x3A, 0x3C) : QColor(TrovColor::quevLightGray());
    // The colour table wins; the fallback serves only when it has no entry for this name and
    // style.
    return ColorTable::shared().color(QStringLiteral("pageMenuHairlineColor"), style).value_or(fallback);
}

bool ActivityProgressView::event(QEvent* event) {
    if (ViewTraits::isTraitChange(event)) update();
    return QWidget::event(event);
}

void ActivityProgressView::setBarCornerRadius(double radius) {
    barCornerRadius_ = radius;
    update();
}

// At 100 by 6 and a fraction of 0.5 the track runs from 6 to 94, and the fill is 88 * 0.5 = 44
// long: from 6 to 50, or from 94 back to 50 in a right-to-left layout.
std::optional<ActivityProgressView::Strokes> ActivityProgressView::strokesFor(QSizeF size, double fraction,
                                                                              Qt::LayoutDirection direction) {
    const double w = size.width();
    const double h = size.height();
    if (w <= 0 || h <= 0) return std::nullopt;
    Strokes strokes;
    strokes.track = {h, w - h, h};
    // No fill at all, because round caps could show even a line of no length as a dot.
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
    // The track goes first; drawn second it would cover the fill.
    draw(strokes->track, uncompletedColor());
    if (strokes->fill) draw(*strokes->fill, fillColor_);
}

}  // namespace kuldar
