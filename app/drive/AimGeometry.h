#pragma once

#include <QPointF>

#include <cstdint>
#include <optional>

namespace kuldar {

// The aim ring's maths, in screen coordinates (y downwards) about the ring's centre.
namespace AimGeometry {

// The counter-clockwise angle on screen of `point` about `centre`, from the direction pointing
// right, 0 up to 2π (radians, computed in single precision).
double computeAngle(QPointF point, QPointF centre);
// The point of the ring of `radius` in the direction of `point`; none when `point` is so near the
// centre that it gives no direction.
std::optional<QPointF> projectOntoRing(QPointF point, QPointF centre, double radius);
// The robot's heading for a turn of the finger by `delta` radians counter-clockwise: a clockwise
// turn turns the robot clockwise by the same angle. 0 to 359.
std::int64_t dragHeading(double delta);
// The same through the aim button, without the wrap: above 0 and below 720 (the robot manager
// takes it mod 360).
std::int64_t aimButtonHeading(double delta);

}  // namespace AimGeometry

}  // namespace kuldar
