#pragma once

#include <QPainterPath>
#include <QPointF>

namespace kuldar {

// The quarter-circle slider's maths, free of widgets. Its corner is the slider's top-left; the
// value grows as the touch swings from straight below the corner to straight right of it.
class SpeedSliderGeometry {
public:
    // The fraction 0...1 of a touch (relative to the top-left corner): its angle from straight
    // down towards the right, over a quarter turn.
    static double fractionOfTouch(QPointF touch);
    // The swept quarter disc of radius `height` about the top-left corner for `fraction`: from
    // straight down, turning towards the right by fraction x a quarter turn. A fraction outside
    // 0...1 sweeps on round the circle (modulo a whole turn), as the value is never limited.
    static QPainterPath maskPath(double height, double fraction);
};

}  // namespace kuldar
