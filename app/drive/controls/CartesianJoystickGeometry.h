#pragma once

#include <QPointF>

namespace kuldar {

// The x/y throttle's maths, free of widgets. Displacements are measured from the pad's centre
// with y growing downwards; positions run from -1 to 1 with y growing upwards.
class CartesianJoystickGeometry {
public:
    struct Track {
        double halfWidth = 0;   // horizontal half-travel
        double halfHeight = 0;  // vertical half-travel
        bool lockHorizontal = false;
        bool lockVertical = false;
    };

    // Where a touch at `touch` puts the puck: each free axis follows the touch up to the track's
    // end; a locked axis, or one without travel, stays at 0.
    static QPointF displacement(QPointF touch, QPointF center, const Track& track);
    // The reported position of a displacement; an axis without travel reads 0, never NaN.
    static QPointF normalizedPosition(QPointF displacement, const Track& track);
};

}  // namespace kuldar
