/*
 * Limits each axis of a touch separately, then scales it to the reported range. A touch 100 below
 * the centre with a half-height of 80 gives a displacement of 80 and a position of -1.
 */
#include "app/drive/controls/CartesianJoystickGeometry.h"

#include "app/foundation/core/Macros.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

double alongAxis(double offset, double halfTravel, bool locked)
{
    // Padding larger than half the pad makes the half-travel negative; such an axis stays centred.
    if (locked || halfTravel <= 0) return 0;
    return Macros::getSign(offset) * std::min(std::abs(offset), halfTravel);
}

}  // namespace

QPointF CartesianJoystickGeometry::displacement(QPointF touch, QPointF center, const Track& track)
{
    return {alongAxis(touch.x() - center.x(), track.halfWidth, track.lockHorizontal),
            alongAxis(touch.y() - center.y(), track.halfHeight, track.lockVertical)};
}

QPointF CartesianJoystickGeometry::normalizedPosition(QPointF displacement, const Track& track)
{
    // 0.0 - 0.0 would read -0; a centred axis reads plain 0.
    const double x = track.halfWidth > 0 ? displacement.x() / track.halfWidth : 0.0;
    const double y = track.halfHeight > 0 ? -displacement.y() / track.halfHeight : 0.0;
    return {x + 0.0, y + 0.0};
}

}  // namespace kuldar
