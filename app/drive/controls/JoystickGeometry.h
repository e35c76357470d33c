#pragma once

#include <QPointF>

namespace kuldar {

// What the round joystick makes of one puck position.
struct JoystickReading {
    double deflection = 0;  // 0 (centre) to 1 (rim), in travel radii
    double magnitude = 0;   // deflection x scale x 255
    double angle = 0;       // degrees clockwise from straight up, 0 up to 360
    QPointF normalizedPosition;  // in travel radii, x to the right, y upwards; not clamped
};

// The round joystick's maths, free of widgets.
class JoystickGeometry {
public:
    // The deflection from which a gesture starts reporting.
    static constexpr double deadZone = 0.15;

    // The reading of a puck at `position` (relative to the travel rectangle's top-left corner)
    // in a travel rectangle of half-extents `halfExtents`. A rectangle wider than high is read
    // as an ellipse squeezed into a circle (and the other way round). A rectangle without
    // positive half-extents reads (0, 0) with no deflection, never NaN.
    static JoystickReading convert(QPointF position, QPointF halfExtents, double scale);

    // `offset` shortened to `radius` when it reaches beyond it, keeping its direction.
    static QPointF clampToRadius(QPointF offset, double radius);

    // Degrees clockwise from straight up of the vector (x to the right, y upwards), 0 up to 360;
    // the angle is taken in single precision, as the robot's heading is.
    static double headingOf(double x, double y);
};

}  // namespace kuldar
