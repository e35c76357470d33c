/*
 * Paints one bar in a flat colour or a horizontal gradient, clipped to the chosen corners. The
 * setters store their value and ask for a repaint, and paintEvent reads what they stored. colorAt
 * works out the gradient by arithmetic, without painting, so a change to how one of the two treats
 * the stops or the flip has to be made in the other as well.
 */
#include "app/activities/steps/StepHeaderBar.h"

#include "app/ui/kit/views/ViewLayer.h"

#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>

#include <algorithm>

namespace kuldar {

namespace {

QPainterPath roundedPath(const QRectF& rect, int corners, double radius) {
    // A corner not asked for gets radius 0; its curve shrinks to a point and the corner stays
    // square.
    const auto r = [corners, radius](int corner) { return corners & corner ? radius : 0.0; };
    const double tl = r(ViewLayer::MinXMinYCorner), tr = r(ViewLayer::MaxXMinYCorner);
    const double bl = r(ViewLayer::MinXMaxYCorner), br = r(ViewLayer::MaxXMaxYCorner);
    QPainterPath path;
    path.moveTo(rect.left() + tl, rect.top());
    path.lineTo(rect.right() - tr, rect.top());
    path.quadTo(rect.topRight(), {rect.right(), rect.top() + tr});
    path.lineTo(rect.right(), rect.bottom() - br);
    path.quadTo(rect.bottomRight(), {rect.right() - br, rect.bottom()});
    path.lineTo(rect.left() + bl, rect.bottom());
    path.quadTo(rect.bottomLeft(), {rect.left(), rect.bottom() - bl});
    path.lineTo(rect.left(), rect.top() + tl);
    path.quadTo(rect.topLeft(), {rect.left() + tl, rect.top()});
    path.closeSubpath();
    return path;
}

QColor mix(const QColor& a, const QColor& b, double t) {
    return QColor::fromRgbF(float(a.redF() + (b.redF() - a.redF()) * t), float(a.greenF() + (b.greenF() - a.greenF()) * t),
                            float(a.blueF() + (b.blueF() - a.blueF()) * t));
}

}  // namespace

StepHeaderBar::StepHeaderBar(QWidget* parent) : QWidget(parent) {}

void StepHeaderBar::setGradient(std::optional<Gradient> gradient) {
    gradient_ = std::move(gradient);
    update();
}

void StepHeaderBar::setBackgroundColor(const QColor& color) {
    background_ = color;
    update();
}

void StepHeaderBar::setRoundedCorners(int corners) {
    corners_ = corners;
    update();
}

QColor StepHeaderBar::colorAt(double x) const {
    if (!gradient_ || gradient_->stops.isEmpty() || width() <= 0) return background_;
    double t = std::clamp(x / width(), 0.0, 1.0);
    // Flipping mirrors the place: on a bar 200 wide, x = 50 gives 0.25, which is read as 0.75.
    if (gradient_->flipped) t = 1 - t;
    const auto& stops = gradient_->stops;
    if (t <= stops.first().first) return stops.first().second;
    // The first stop at or past t ends the segment, so the stops must be in ascending order. With
    // stops at 0, 0.4 and 1, t = 0.7 falls halfway from the second colour to the third: (0.7 -
    // 0.4) / (1 - 0.4) = 0.5.
    for (int i = 1; i < stops.size(); ++i)
        if (t <= stops.at(i).first)
            return mix(stops.at(i - 1).second, stops.at(i).second,
                       (t - stops.at(i - 1).first) / std::max(1e-9, stops.at(i).first - stops.at(i - 1).first));
    return stops.last().second;
}

void StepHeaderBar::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipPath(roundedPath(QRectF(rect()), corners_, cornerRadius));
    if (!gradient_) {
        painter.fillRect(rect(), background_);
        return;
    }
    // A flipped gradient runs from the right edge to the left, so location 0 lies on the right, as
    // in colorAt.
    QLinearGradient fill(gradient_->flipped ? width() : 0, 0, gradient_->flipped ? 0 : width(), 0);
    for (const auto& [location, color] : gradient_->stops) fill.setColorAt(location, color);
    painter.fillRect(rect(), fill);
}

}  // namespace kuldar
