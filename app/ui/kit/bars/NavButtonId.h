#pragma once

#include "app/ui/kit/bars/NavSectionMainType.h"

#include <optional>

namespace kuldar {

// What a section-bar button stands for. The raw values cross the navigation container's
// interface (a main and a sub identifier), so they are fixed. Used like an enumeration
// (`NavButtonId::workbook`).
class NavButtonId {
public:
    enum Value : int {
        none = 0,  // no button: no sub-section
        home = 1,
        activities = 2,
        programs = 3,
        drive = 4,
        resources = 5,
        classmates = 6,
        workbook = 7,
        kuldarActivities = 8,
        communityActivities = 9,
        corvaneActivities = 10,
        myPrograms = 11,
        kuldarPrograms = 12,
    };

    constexpr NavButtonId(Value value) : value_(value) {}  // NOLINT: used as the enumeration
    constexpr operator Value() const { return value_; }    // NOLINT

    // None for any number outside 0 to 12.
    static std::optional<NavButtonId> fromRawValue(int rawValue);
    constexpr int rawValue() const { return value_; }
    // The section whose sub-section bar holds the button: the main-bar buttons (1 to 6) count as
    // Home's, none as Closed.
    NavSectionMainType mainType() const;

private:
    Value value_;
};

}  // namespace kuldar
