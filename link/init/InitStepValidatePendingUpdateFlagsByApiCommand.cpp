/*
 * Asks the robot for its pending processor updates and ends the step on the answer. perform opens
 * the dialogue; the matching reply arrives in onDataParsed and a failed command in
 * onCommandFailed, and either one closes the step through finish.
 */
#include "link/init/InitStepValidatePendingUpdateFlagsByApiCommand.h"

#include <utility>

namespace kuldar {
namespace {
constexpr uint8_t kInfoDevice = 0x1D;
constexpr uint8_t kGetPendingUpdates = 0x1B;
}  // namespace

InitStepValidatePendingUpdateFlagsByApiCommand::InitStepValidatePendingUpdateFlagsByApiCommand(
    std::shared_ptr<Connection> connection)
    : ApiDialogueStep(std::move(connection), "InitStepValidatePendingUpdateFlagsByApiCommand")
{
}

int32_t InitStepValidatePendingUpdateFlagsByApiCommand::perform()
{
    return open(command(kInfoDevice, kGetPendingUpdates, {}, kFirstProcessor));
}

void InitStepValidatePendingUpdateFlagsByApiCommand::onDataParsed(const DataParsedEventArgs& packet)
{
    logDataParsed(packet);
    // Packets for other commands are logged and ignored, so the step stays open for its own
    // answer.
    if (key(packet) != key(kInfoDevice, kGetPendingUpdates)) {
        return;
    }
    logInfo("Received GetPendingProcessorUpdates Response");
    if (packet.data.empty()) {
        logInfo("No Pending Updates");
        finish(0);
        return;
    }
    logInfo("Pending Updates Found");
    // One data byte is enough to fail the step; the content is not examined.
    finish(kInitStepFailed, [](Connection& connection) { connection.setMainAppCorrupt(true); });
}

void InitStepValidatePendingUpdateFlagsByApiCommand::onCommandFailed(
    const APICommandFailedEventArgs& failure)
{
    logApiError(failure);
    // Fails without marking the main application corrupt, as no answer has said so.
    finish(kInitStepFailed);
}

}  // namespace kuldar
