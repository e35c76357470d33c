#pragma once

#include <QtGlobal>

#include <algorithm>
#include <cmath>
#include <limits>

namespace kuldar {

// A reading or value as a 32-bit whole number, cut toward zero. The robot sends bytes, so a value
// beyond 32 bits (or not a number) is noise that must not overflow the conversion.
inline qint32 wholeNumber(double value) {
    if (!std::isfinite(value)) return 0;
    constexpr double limit = double(std::numeric_limits<qint32>::max());
    return qint32(std::clamp(value, -limit, limit));
}

}  // namespace kuldar
