#pragma once

#include <cstdint>

// Headings of the roll starts of both drive controls, in degrees. A reverse roll faces the other
// way: the half turn is added on 16 bits before the result is brought into 0 to 359, so a heading
// near the top of the 16-bit range wraps there first (65500 reverses to 144).
struct KDRDriveHeading {
    static constexpr uint16_t forward(uint16_t heading) { return heading % 360; }
    static constexpr uint16_t reverse(uint16_t heading) { return static_cast<uint16_t>(heading + 180) % 360; }
};
