#pragma once

#include "app/content/filters/FilterByModel.h"

#include <QList>

namespace kuldar {

// Told what the dropdown list did: a value picked, or the dropdown's choice cleared.
class FilterDropdownViewControllerDelegate {
public:
    virtual ~FilterDropdownViewControllerDelegate() = default;
    virtual void filterDropdownWithSelected(const FilterByModel& selected, const QList<FilterByModel>& options) = 0;
    virtual void filterDropdownSelectionClearedFromOptions(const QList<FilterByModel>& options) = 0;
};

}  // namespace kuldar
