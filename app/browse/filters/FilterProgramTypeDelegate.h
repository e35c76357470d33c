#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// Told of the program kind chosen in the program-kind cell: "draw", "block", "text" or none,
// and whether the virtual robot was chosen.
class FilterProgramTypeDelegate {
public:
    virtual ~FilterProgramTypeDelegate() = default;
    virtual void programTypeSelected(const std::optional<QString>& programType, bool virtualEnv) = 0;
};

}  // namespace kuldar
