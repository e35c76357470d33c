#include "app/content/filters/FilterManager.h"

namespace kuldar {

FilterManager& FilterManager::sharedInstance() {
    static FilterManager manager;
    return manager;
}

void FilterManager::takeActivityOptions(const ActivityOptionsModel& options) {
    const auto both = options.gradeLevelsAndLanguages();
    const auto scale = both ? both->gradeLevels() : nullptr;
    if (scale && !scale->displayNames().isEmpty()) gradeLevels_ = scale;
}

}  // namespace kuldar
