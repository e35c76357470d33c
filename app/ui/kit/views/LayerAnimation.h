#pragma once

#include "link/platform/MainQueue.h"

#include <QImage>

namespace kuldar {

// An animation running on a view's layer: a cross-fade to the layer's next content, or a turn
// around the layer's anchor point. Time is the main queue's, so tests run it on virtual time.
struct LayerAnimation {
    enum class Kind { Fade, Rotation };
    enum class Timing { Linear, EaseInEaseOut };

    Kind kind = Kind::Fade;
    double duration = 0.25;  // seconds (of one turn, for a repeating rotation)
    Timing timing = Timing::Linear;
    double fromValue = 0;  // rotation: radians
    double toValue = 0;
    // Further turns after the first; the largest float turns without end.
    float repeatCount = 0;

    // Set by the layer when the animation is added.
    MainQueue::TimePoint beginTime{};
    QImage snapshot;  // fade: the content the layer shows until the fade ends

    // The timed fraction of the current turn, 0 to 1 (1 once a finite animation has ended).
    double progress(MainQueue::TimePoint now) const;
    bool isFinished(MainQueue::TimePoint now) const;
    // Rotation: the angle at `now`, in radians.
    double value(MainQueue::TimePoint now) const { return fromValue + (toValue - fromValue) * progress(now); }
};

}  // namespace kuldar
