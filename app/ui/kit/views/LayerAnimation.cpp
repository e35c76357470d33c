/*
 * Turns a moment on the main queue's clock into how far an animation has come. progress asks
 * isFinished first, so a zero or negative duration yields 1 and never reaches the division.
 */
#include "app/ui/kit/views/LayerAnimation.h"

#include <QEasingCurve>

#include <chrono>
#include <cmath>

namespace kuldar {

namespace {

double secondsSince(MainQueue::TimePoint begin, MainQueue::TimePoint now) {
    return std::chrono::duration<double>(now - begin).count();
}

// The platform's ease-in-ease-out timing: the cubic Bezier curve (0.42, 0), (0.58, 1).
double easeInEaseOut(double t) {
    static const QEasingCurve curve = [] {
        QEasingCurve bezier(QEasingCurve::BezierSpline);
        bezier.addCubicBezierSegment(QPointF(0.42, 0), QPointF(0.58, 1), QPointF(1, 1));
        return bezier;
    }();
    return curve.valueForProgress(t);
}

}  // namespace

bool LayerAnimation::isFinished(MainQueue::TimePoint now) const {
    if (duration <= 0) return true;
    // A duration of 0.5 with a repeatCount of 2 ends 1.5 seconds after beginTime.
    return secondsSince(beginTime, now) >= duration * (1.0 + static_cast<double>(repeatCount));
}

double LayerAnimation::progress(MainQueue::TimePoint now) const {
    if (isFinished(now)) return 1.0;
    // A moment before beginTime counts as the very start.
    const double turns = std::max(0.0, secondsSince(beginTime, now) / duration);
    // With a duration of 2 and 3 seconds gone, turns is 1.5 and the fraction 0.5; easing thus
    // starts afresh in each turn.
    const double fraction = turns - std::floor(turns);
    return timing == Timing::Linear ? fraction : easeInEaseOut(fraction);
}

}  // namespace kuldar
