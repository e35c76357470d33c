#pragma once

// Waits its time-out, then succeeds; it never fails.
#include "firmware/engine/Step.h"

#include <chrono>
#include <string>

namespace firmware_updater {

class WaitForTimeoutStep : public Step {
public:
    explicit WaitForTimeoutStep(std::chrono::seconds timeout) : Step(timeout) {}

    std::string name() const override { return "WaitForTimeoutStep"; }
    void handleTimeout() override { succeed(); }
};

}  // namespace firmware_updater
