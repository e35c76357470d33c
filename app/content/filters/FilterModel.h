#pragma once

#include "app/content/filters/FilterByModel.h"
#include "app/content/filters/SortByModel.h"

#include <QList>
#include <QString>

#include <optional>

namespace kuldar {

// The filter of a content list as the browsing screens fill it: the sort (only the first choice
// counts), the robot, the canvas, the search text, further filter choices, the generation of the
// service's list routes it is for, and whether only programs for the virtual robot are wanted.
// A new filter is for the first generation.
class FilterModel {
public:
    int version() const { return version_; }
    // Below 2: the first generation's query names; 2 or above: the second's.
    void setVersion(int version) { version_ = version; }

    QList<SortByModel> sortByArray;
    QList<FilterByModel> filterByArray;
    // The robot's service identifier.
    std::optional<qint64> robotSelected;
    // "block", "text" or "draw".
    std::optional<QString> programType;
    std::optional<QString> keyword;
    // The tag of the premium list.
    std::optional<QString> category;
    bool virtualEnv = false;

private:
    int version_ = 1;
};

}  // namespace kuldar
