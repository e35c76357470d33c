#pragma once

#include "link/init/InitStep.h"
#include "link/protocol/ApiProcessor.h"
#include "link/protocol/Packet.h"
#include "link/toy/Connection.h"

#include <memory>

namespace kuldar {

// Writes one version 1 command to a classic robot and finishes at once, without waiting for
// an answer.
class InitStepClassicWriteCommand : public InitStep {
public:
    // Throws std::runtime_error("Invalid API Version") for a version other than 1.
    InitStepClassicWriteCommand(std::shared_ptr<Connection> connection, const Packet& command);

    int32_t perform() override;

private:
    const Packet command_;
    std::unique_ptr<ApiProcessor> codec_;
    std::shared_ptr<Connection> connection_;
};

}  // namespace kuldar
