#pragma once

#include "link/init/InitStep.h"

#include <string>

namespace kuldar {

// Marks progress in the log: writes its text as an info line and finishes at once.
class MessageStep : public InitStep {
public:
    explicit MessageStep(std::string text);

    int32_t perform() override;

private:
    const std::string text_;
};

}  // namespace kuldar
