#pragma once

// Clamping.
#include <cstdint>

namespace kuldar {

// low when value is below low, else the smaller of value and high.
inline int32_t clampInt(int32_t value, int32_t low, int32_t high)
{
    if (value < low) return low;
    return value < high ? value : high;
}

// low below low, high above high, else value.
inline float clampFloat(float value, float low, float high)
{
    if (value < low) return low;
    if (value > high) return high;
    return value;
}

}  // namespace kuldar
