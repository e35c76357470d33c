#pragma once

#include "app/ui/kit/base/TrovColor.h"

#include <cstdint>
#include <optional>

namespace kuldar {

// The main sections. Used like an enumeration (`NavSectionMainType::Activities`).
class NavSectionMainType {
public:
    enum Value : std::uint8_t { Closed = 0, Home = 1, Activities = 2, Programs = 3, Classes = 4 };

    constexpr NavSectionMainType(Value value) : value_(value) {}  // NOLINT: used as the enumeration
    constexpr operator Value() const { return value_; }           // NOLINT

    // The sub-section bar's background: the same for every section.
    static std::optional<TrovColor> subSectionBackgroundColor(NavSectionMainType section);

private:
    Value value_;
};

}  // namespace kuldar
