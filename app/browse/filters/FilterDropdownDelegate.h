#pragma once

#include "app/content/filters/FilterByModel.h"

#include <QList>

#include <optional>

namespace kuldar {

class Button;

// Told when a dropdown's button is tapped, with the dropdown's values and its chosen one.
class FilterDropdownDelegate {
public:
    virtual ~FilterDropdownDelegate() = default;
    virtual void filterDropdownSelected(Button* button, const QList<FilterByModel>& filters,
                                        const std::optional<FilterByModel>& selected) = 0;
};

}  // namespace kuldar
