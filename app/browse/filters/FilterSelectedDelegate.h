#pragma once

namespace kuldar {

class FilterModel;

// Receives the filter screen's working copy when the user applies it.
class FilterSelectedDelegate {
public:
    virtual ~FilterSelectedDelegate() = default;
    virtual void filterSelected(const FilterModel& filter) = 0;
};

}  // namespace kuldar
