#pragma once

namespace kuldar {

// Round steps for a value axis's labels: 1, 2 or 5 times a power of ten, so that a span shows
// about `count` labels.
class AxisTicks {
public:
    static constexpr int defaultCount = 6;

    // 0 for an empty span.
    static double niceInterval(double span, int count = defaultCount);
    // Decimals that show every label of that step distinctly.
    static int decimalsFor(double interval);
};

}  // namespace kuldar
