/*
 * Gives the same sub-section background colour for whichever main section is passed.
 */
#include "app/shell/core/NavSectionMainType.h"

namespace kuldar {

std::optional<TrovColor> NavSectionMainType::subSectionBackgroundColor(NavSectionMainType) {
    return TrovColor::subSectionNavBackgroundColor();
}

}  // namespace kuldar
