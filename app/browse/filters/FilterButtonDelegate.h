#pragma once

namespace kuldar {

class FilterByModel;

// Told of a tapped filter value: a toggle chip's, or the one picked from a dropdown.
class FilterButtonDelegate {
public:
    virtual ~FilterButtonDelegate() = default;
    virtual void filterItemSelected(const FilterByModel& filter) = 0;
};

}  // namespace kuldar
