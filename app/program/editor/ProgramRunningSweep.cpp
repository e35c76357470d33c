/*
 * Turns a fraction of the sweep's cycle into the segment's rectangle.
 */
#include "app/program/editor/ProgramRunningSweep.h"

#include <algorithm>

namespace kuldar {

namespace {
double between(double from, double to, double fraction) { return from + (to - from) * fraction; }
}  // namespace

QRectF ProgramRunningSweep::frameAt(double fraction, double barWidth, double height, double progressBarWidth) const {
    const double t = std::clamp(fraction, 0.0, 1.0);
    const double middleWidth = progressBarWidth * widthFactor;
    if (t <= split) {
        const double f = split > 0 ? t / split : 1.0;
        return QRectF(between(segmentStartX, barWidth / 2, f), 0, between(segmentStartWidth, middleWidth, f), height);
    }
    // With both widths 200, factor 0.65 and split 0.6, fraction 0.8 is halfway through this part:
    // left edge 150, width 78, between 130 and 26. The split has to stay below 1.
    const double f = (t - split) / (1 - split);
    return QRectF(between(barWidth / 2, barWidth, f), 0, between(middleWidth, middleWidth * 0.2, f), height);
}

}  // namespace kuldar
