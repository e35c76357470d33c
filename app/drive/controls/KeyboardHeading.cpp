/*
 * Adds up the unit vectors of the held letters, leaves the angle to JoystickGeometry, and steps
 * heading and speed by fixed amounts. It keeps no state: callers pass the present value and store
 * the result.
 */
#include "app/drive/controls/KeyboardHeading.h"

#include "app/drive/controls/JoystickGeometry.h"

#include <algorithm>

namespace kuldar {

double KeyboardHeading::calculateHeading(const QList<QPointF>& vectors)
{
    QPointF sum;
    for (const QPointF& vector : vectors) sum += vector;
    return JoystickGeometry::headingOf(sum.x(), sum.y());
}

double KeyboardHeading::combinedHeading(const QList<QPointF>& headingValues)
{
    const double heading = calculateHeading(headingValues);
    // For w then s the sum is zero, so s alone gives 180; a single key keeps its heading,
    // including the 0 of w.
    if (static_cast<int>(heading) != 0 || headingValues.size() < 2) return heading;
    return calculateHeading(headingValues.mid(1));
}

double KeyboardHeading::aimStep(double heading, int direction)
{
    if (direction == aimRight) {
        const double turned = heading + 3;
        return turned >= 360 ? turned - 360 : turned;
    }
    if (direction == aimLeft) {
        const double turned = heading - 3;
        return turned < 0 ? turned + 360 : turned;
    }
    return 0;
}

double KeyboardHeading::speedStep(double speed, int direction)
{
    if (direction == speedUp) return std::min(speed + 0.05, 1.0);
    if (direction == speedDown) return std::max(speed - 0.05, 0.0);
    return 0;
}

}  // namespace kuldar
