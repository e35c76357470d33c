/*
 * Gives the sub-section bar its background colour, ignoring the section passed in.
 */
#include "app/ui/kit/bars/NavSectionMainType.h"

namespace kuldar {

std::optional<TrovColor> NavSectionMainType::subSectionBackgroundColor(NavSectionMainType) {
    return TrovColor::subSectionNavBackgroundColor();
}

}  // namespace kuldar
