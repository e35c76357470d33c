#pragma once

#include "app/ui/kit/base/CanvasActivityDisplayMode.h"

namespace kuldar {

// The one rule by which texts grow when an activity's steps are shown beside the program editor
// or instead of it.
class AdjustableFontShared {
public:
    // Kept for the views that hold one; the rule does not read it.
    double origFontSize = 0;

    // Additive: the desktop +4 (split) or +8 (steps only), a tablet +2 or +4, a phone nothing.
    // Any other mode leaves the size as it is.
    static double adjustedFontSizeFor(CanvasActivityDisplayMode mode, double originalSize);
    // Proportional and the same on every device: times scaleFactorSplit() when split, times
    // scaleFactor() for the steps alone.
    static double adjustedScaleFactorFontSizeFor(CanvasActivityDisplayMode mode, double originalSize);
    static double scaleFactor() { return 1.5; }
    static double scaleFactorSplit() { return 1.25; }
};

}  // namespace kuldar
