#pragma once

#include <QList>
#include <QPointF>

namespace kuldar {

// The keyboard driving maths, free of widgets: headings in degrees clockwise from straight
// ahead (w), as the round joystick gives them.
class KeyboardHeading {
public:
    // Arrow directions of the aim and speed steps.
    static constexpr int aimLeft = 1;
    static constexpr int aimRight = 2;
    static constexpr int speedUp = 3;
    static constexpr int speedDown = 4;

    // The heading of the sum of the drive vectors (x to the right, y ahead); 0 for a zero sum.
    static double calculateHeading(const QList<QPointF>& vectors);
    // The heading of the held letter keys, oldest first. When they cancel out to less than a
    // degree, the oldest is left out, so of two opposite keys the later one wins.
    static double combinedHeading(const QList<QPointF>& headingValues);
    // One aim step: 3 degrees right or left, wrapping at 360; 0 for another direction.
    static double aimStep(double heading, int direction);
    // One speed step: 0.05 up to 1 or down to 0; 0 for another direction.
    static double speedStep(double speed, int direction);
};

}  // namespace kuldar
