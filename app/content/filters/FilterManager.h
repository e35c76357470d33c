#pragma once

#include "app/content/filters/ActivityOptionsModel.h"
#include "app/content/filters/GradeLevelsFilterOptionsModel.h"

#include <memory>

namespace kuldar {

// The keeper of the list screens' filter catalogues; so far the grade scale in force: the default
// scale until the service's activity options bring a scale with names. Made by the start-up
// chain. Main thread.
class FilterManager {
public:
    static FilterManager& sharedInstance();

    FilterManager() : gradeLevels_(GradeLevelsFilterOptionsModel::defaultGradeLevels()) {}

    const std::shared_ptr<GradeLevelsFilterOptionsModel>& gradeLevels() const { return gradeLevels_; }
    // Takes the options' grade scale when it names at least one grade; otherwise the scale in
    // force stays.
    void takeActivityOptions(const ActivityOptionsModel& options);

private:
    std::shared_ptr<GradeLevelsFilterOptionsModel> gradeLevels_;
};

}  // namespace kuldar
