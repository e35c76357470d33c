#pragma once

// A strategy's queue as it was built, taken apart step by step without running any of them.
#include "firmware/engine/Strategy.h"

#include <functional>
#include <string>
#include <vector>

namespace firmware_updater::test {

// Every top-level step's name in queue order; `look` sees each step before it goes.
inline std::vector<std::string> takeQueue(Strategy& strategy, const std::function<void(const Step&)>& look = {})
{
    std::vector<std::string> names;
    while (const Step* step = strategy.currentStep()) {
        names.push_back(step->name());
        if (look) look(*step);
        strategy.popStep();
    }
    return names;
}

}  // namespace firmware_updater::test
