#include "app/drive/controls/SpeedSliderGeometry.h"

#include <QRectF>

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuldar {

double SpeedSliderGeometry::fractionOfTouch(QPointF touch)
{
    const double angle = std::atan2(touch.x(), touch.y());
    return std::clamp(angle / (std::numbers::pi / 2), 0.0, 1.0);
}

QPainterPath SpeedSliderGeometry::maskPath(double height, double fraction)
{
    // Qt's angles turn counter-clockwise on screen from the right: straight down is -90 degrees
    // and sweeping towards the right is positive.
    double sweep = std::fmod(fraction * 90.0, 360.0);
    if (sweep < 0) sweep += 360.0;
    QPainterPath path(QPointF(0, 0));
    path.lineTo(0, height);
    path.arcTo(QRectF(-height, -height, 2 * height, 2 * height), -90.0, sweep);
    path.closeSubpath();
    return path;
}

}  // namespace kuldar
