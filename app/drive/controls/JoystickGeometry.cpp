/*
 * Converts puck offsets into headings and speeds without keeping state. The longer axis of the
 * travel rectangle is squeezed onto the shorter, so one radius serves both directions.
 */
#include "app/drive/controls/JoystickGeometry.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace kuldar {

JoystickReading JoystickGeometry::convert(QPointF position, QPointF halfExtents, double scale)
{
    const double cx = halfExtents.x();
    const double cy = halfExtents.y();
    double dx = position.x() - cx;
    double dy = cy - position.y();
    // With half-extents 100 by 50, a puck at (200, 50) gives dx 100, squeezed to 50; over the
    // radius 50 that is deflection 1.
    if (cx > cy) {
        dx = dx * cy / cx;
    } else if (cx < cy) {
        dy = dy * cx / cy;
    }
    const double radius = std::min(cx, cy);
    JoystickReading reading;
    if (cx > 0 && cy > 0) {
        reading.normalizedPosition = QPointF(dx / radius, dy / radius);
        reading.deflection = std::clamp(std::hypot(dx, dy) / radius, 0.0, 1.0);
    }
    reading.angle = headingOf(dx, dy);
    reading.magnitude = reading.deflection * scale * 255;
    return reading;
}

QPointF JoystickGeometry::clampToRadius(QPointF offset, double radius)
{
    const double length = std::hypot(offset.x(), offset.y());
    if (length <= radius) return offset;
    return offset * (std::max(radius, 0.0) / length);
}

double JoystickGeometry::headingOf(double x, double y)
{
    // Passing x first measures from straight up, clockwise: (1, 0) gives 90 and (-1, 0) gives -90,
    // lifted to 270.
    float radians = std::atan2(static_cast<float>(x), static_cast<float>(y));
    if (radians < 0) radians += 2 * std::numbers::pi_v<float>;
    return radians * 57.29577951308232;
}

}  // namespace kuldar
