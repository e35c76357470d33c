#pragma once

#include <cstdint>

namespace kuldar {

// A heading in whole degrees brought into 0 to 359 by a floored remainder, so that a negative
// heading keeps its direction: -90 is 270, 725 is 5. Every heading sent to a robot goes through
// it before it is cut to a command's width; a remainder that kept the sign would send -90 as
// 65446 on 16 bits, which the robot's own wrap turns into 286 degrees.
std::uint16_t normalizedHeading(std::int64_t degrees);

}  // namespace kuldar
