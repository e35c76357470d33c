/*
 * Folds whole degrees into one turn: -450 leaves -90, which becomes 270.
 */
#include "app/robot/wrapper/NormalizedHeading.h"

namespace kuldar {

std::uint16_t normalizedHeading(std::int64_t degrees)
{
    const std::int64_t remainder = degrees % 360;
    return static_cast<std::uint16_t>(remainder < 0 ? remainder + 360 : remainder);
}

}  // namespace kuldar
