/*
 * Finds a round label step by splitting the raw step into a power of ten and a leading digit, then
 * rounding the digit up.
 */
#include "app/drive/charts/AxisTicks.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

double AxisTicks::niceInterval(double span, int count) {
    // Written as a negation so that NaN is turned away too.
    if (!(span > 0) || !std::isfinite(span) || count <= 0) return 0;
    const double raw = span / count;
    const double magnitude = std::pow(10.0, std::floor(std::log10(raw)));
    const double digit = raw / magnitude;
    // A span of 23 with 6 labels gives raw 3.83, magnitude 1 and so a step of 5.
    const double step = digit <= 1 ? 1 : digit <= 2 ? 2 : digit <= 5 ? 5 : 10;
    return step * magnitude;
}

int AxisTicks::decimalsFor(double interval) {
    if (!(interval > 0) || interval >= 1) return 0;
    // 0.05 gives 1.30, so 2 decimals. The small subtraction keeps rounding noise in the logarithm
    // from adding a decimal to exact powers of ten.
    return std::clamp(int(std::ceil(-std::log10(interval) - 1e-9)), 0, 10);
}

}  // namespace kuldar
