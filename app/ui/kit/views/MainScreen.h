#pragma once

#include <optional>

namespace kuldar {

// The main screen's scale: device pixels per point. Images made in code are drawn at it.
class MainScreen {
public:
    // The primary screen's pixel ratio (1 without a screen), or the one a test set.
    static double scale();
    // Tests draw at a scale of their choice; none goes back to the screen's.
    static void setScaleForTesting(std::optional<double> scale);
};

}  // namespace kuldar
