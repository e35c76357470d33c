/*
 * Holds a conversation in which each answer triggers the next command. perform asks for the state,
 * and onDataParsed picks the next move from the device and command of each packet. No progress is
 * stored in the step itself, so the order rests on the robot's answers.
 */
#include "link/init/InitStepSetOutOfBoxStateByApiCommand.h"

#include <utility>

namespace kuldar {
namespace {
constexpr uint8_t kOutOfBoxDevice = 0x12;
constexpr uint8_t kGetOutOfBoxState = 0x2B;
constexpr uint8_t kSetOutOfBoxState = 0x2E;
constexpr uint8_t kOutOfBoxStateChanged = 0x2D;
constexpr uint8_t kConfigDevice = 0x11;
constexpr uint8_t kWriteConfig = 0x2B;
}  // namespace

InitStepSetOutOfBoxStateByApiCommand::InitStepSetOutOfBoxStateByApiCommand(
    std::shared_ptr<Connection> connection)
    : ApiDialogueStep(std::move(connection), "InitStepSetOutOfBoxStateByApiCommand")
{
}

int32_t InitStepSetOutOfBoxStateByApiCommand::perform()
{
    return open(command(kOutOfBoxDevice, kGetOutOfBoxState, {}, kFirstProcessor));
}

void InitStepSetOutOfBoxStateByApiCommand::onDataParsed(const DataParsedEventArgs& packet)
{
    logDataParsed(packet);
    // Both ids are needed in the key: kGetOutOfBoxState and kWriteConfig are both 0x2B and differ
    // only in their device, 0x12 against 0x11.
    switch (key(packet)) {
    case key(kOutOfBoxDevice, kGetOutOfBoxState):
        outOfBoxStateReceived(packet);
        break;
    // Only logged. The configuration is written after the separate kOutOfBoxStateChanged message,
    // not after this response.
    case key(kOutOfBoxDevice, kSetOutOfBoxState):
        logInfo("Received SetOutOfBoxState (UDO) Response");
        break;
    case key(kOutOfBoxDevice, kOutOfBoxStateChanged):
        logInfo("Received SetOutOfBoxState (UDO) Async");
        logInfo("Write Config");
        writeOrFail(command(kConfigDevice, kWriteConfig, {}, kFirstProcessor));
        break;
    case key(kConfigDevice, kWriteConfig):
        logInfo("Received WriteConfig Response");
        finish(0);
        break;
    default:
        break;
    }
}

void InitStepSetOutOfBoxStateByApiCommand::outOfBoxStateReceived(const DataParsedEventArgs& packet)
{
    logInfo("Received GetOutOfBoxState Response");
    // Without a first byte of one there is nothing to switch off, so the step finishes without
    // writing the configuration.
    if (!firstByteIsOne(packet)) {
        logInfo("OOB Disabled");
        finish(0);
        return;
    }
    logInfo("Disabling OOB (UDO)");
    writeOrFail(command(kOutOfBoxDevice, kSetOutOfBoxState, {0x00}, kFirstProcessor));
}

void InitStepSetOutOfBoxStateByApiCommand::onCommandFailed(const APICommandFailedEventArgs& failure)
{
    logApiError(failure);
    logInfo("API Processor | API Error | Setting Corrupt Flag");
    // The lambda captures nothing and works on the connection passed to it, so it does not depend
    // on the step's members.
    finish(kInitStepFailed, [](Connection& connection) { connection.setMainAppCorrupt(true); });
}

}  // namespace kuldar
