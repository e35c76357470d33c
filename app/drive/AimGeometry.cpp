/*
 * Converts between points around the aim ring, angles and whole-degree robot headings, with no
 * state of its own.
 */
#include "app/drive/AimGeometry.h"

#include <cmath>
#include <numbers>

namespace kuldar::AimGeometry {

namespace {
// Below this distance from the centre (2^-23) a point has no usable direction.
constexpr double noDirection = 1.0 / 8388608.0;
}  // namespace

// atan2 gives -π to π with y downwards, so the sign is flipped: a point straight above gives -π/2
// and returns π/2, one straight below returns 3π/2.
double computeAngle(QPointF point, QPointF centre) {
    const float angle = std::atan2(static_cast<float>(point.y() - centre.y()), static_cast<float>(point.x() - centre.x()));
    return angle <= 0 ? -angle : 2 * std::numbers::pi_v<float> - angle;
}

std::optional<QPointF> projectOntoRing(QPointF point, QPointF centre, double radius) {
    const QPointF offset = point - centre;
    const double distance = std::hypot(offset.x(), offset.y());
    if (distance < noDirection) return std::nullopt;
    // With centre (100, 100), radius 80 and point (100, 150), the offset (0, 50) is scaled by 1.6,
    // giving (100, 180).
    return centre + offset * (radius / distance);
}

std::int64_t dragHeading(double delta) {
    // A quarter turn counter-clockwise (π/2) gives 270, a clockwise one 450, which wraps to 90.
    // Single precision rounds a tiny positive delta to exactly 360, so it wraps to 0 instead of
    // truncating to 359.
    const auto degrees = static_cast<float>(delta * -180 / std::numbers::pi + 360);
    return static_cast<std::int64_t>(std::trunc(std::fmod(degrees, 360.0f)));
}

std::int64_t aimButtonHeading(double delta) {
    return static_cast<std::int64_t>(std::trunc(delta * -180 / std::numbers::pi + 360));
}

}  // namespace kuldar::AimGeometry
