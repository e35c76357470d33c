#pragma once

#include <memory>

namespace kuldar {

class LiveDisplayable;

// A view that shows a chart's current value (the legend, a statistic).
class LiveStatViewable {
public:
    virtual ~LiveStatViewable() = default;
    virtual void setCurrentLiveStat(const std::shared_ptr<const LiveDisplayable>& value) = 0;
};

}  // namespace kuldar
