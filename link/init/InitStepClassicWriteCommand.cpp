/*
 * Encodes a stored command when the step is performed, hands the frame to the connection and
 * counts as done straight away.
 */
#include "link/init/InitStepClassicWriteCommand.h"

#include "link/protocol/ApiV1Processor.h"

#include <stdexcept>
#include <utility>
#include <vector>

namespace kuldar {

InitStepClassicWriteCommand::InitStepClassicWriteCommand(std::shared_ptr<Connection> connection,
                                                         const Packet& command)
    : command_(command), connection_(std::move(connection))
{
    // The only codec built here is for version 1, so another version is refused at construction,
    // before the step can be added to a sequence.
    if (command.apiVersion() != 1) {
        throw std::runtime_error("Invalid API Version");
    }
    codec_ = std::make_unique<ApiV1Processor>();
}

int32_t InitStepClassicWriteCommand::perform()
{
    const std::vector<uint8_t> frame =
        codec_->encode(command_.flags(), command_.deviceId(), command_.commandId(),
                       command_.sequence(), command_.data(), Packet::kNoAddress,
                       Packet::kNoAddress);
    connection_->writeApiData(frame.data(), frame.size());  // nothing waits for the answer
    return kInitStepDone;
}

}  // namespace kuldar
