#pragma once

#include <QRectF>

namespace kuldar {

// One cycle of the running bar's sweep: the segment enters from just left of the bar, grows to
// `widthFactor` of the bar's set-up width while it runs to the middle (the first `split` of the
// cycle), then shrinks to a fifth of that while it runs off the right end. Drawn once when the
// sweep is built, so every repetition has the same shape.
struct ProgramRunningSweep {
    static constexpr double segmentStartX = -20;
    static constexpr double segmentStartWidth = 20;

    double duration = 0.9;      // seconds, in [0.8, 1.0)
    double widthFactor = 0.65;  // in [0.4, 0.9)
    double split = 0.6;         // in [0.5, 0.7)

    // A new sweep drawn with `random(small, big)`.
    template <typename Random>
    static ProgramRunningSweep drawn(Random&& random) {
        ProgramRunningSweep sweep;
        sweep.duration = random(0.8, 1.0);
        sweep.widthFactor = random(0.4, 0.9);
        sweep.split = random(0.5, 0.7);
        return sweep;
    }

    // The segment's frame `fraction` (0 to 1) through the cycle, moving linearly between the key
    // frames, in a bar `barWidth` wide and `height` high that was `progressBarWidth` wide when it
    // was set up.
    QRectF frameAt(double fraction, double barWidth, double height, double progressBarWidth) const;
};

}  // namespace kuldar
