#pragma once

// Writes one line to the engine log and succeeds at once; strategies mark the start and the end
// of their sequence with it.
#include "firmware/engine/Step.h"

#include <string>

namespace firmware_updater {

class LogStep : public Step {
public:
    explicit LogStep(std::string message);

    void perform() override;
    std::string name() const override { return "LogStep(" + message_ + ")"; }

private:
    std::string message_;
};

}  // namespace firmware_updater
