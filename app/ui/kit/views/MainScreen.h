#pragma once

#include <optional>

namespace kuldar {

// The main screen: its scale (device pixels per point), at which images made in code are drawn,
// and its width in points, by which a few layouts tell a small screen.
class MainScreen {
public:
    // The primary screen's pixel ratio (1 without a screen), or the one a test set.
    static double scale();
    // Tests draw at a scale of their choice; none goes back to the screen's.
    static void setScaleForTesting(std::optional<double> scale);

    // The primary screen's width in points (0 without a screen), or the one a test set.
    static double width();
    static void setWidthForTesting(std::optional<double> width);
};

}  // namespace kuldar
