/*
 * Sends a single command and waits for its outcome. perform encodes the frame and starts the
 * pause, the timer then calls writeCommand, and onDataParsed or onCommandFailed ends the step with
 * result 0 in either case.
 */
#include "link/init/WriteCommandInitializationStep.h"

#include "link/protocol/ApiV1Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/util/Log.h"

#include <stdexcept>
#include <utility>

namespace kuldar {
namespace {

// Called while the constructor sets up its base class, so an unsupported version throws before a
// step exists.
std::unique_ptr<ApiProcessor> codecFor(uint32_t apiVersion)
{
    if (apiVersion == 1) return std::make_unique<ApiV1Processor>();
    if (apiVersion == 2) return std::make_unique<ApiV2Processor>();
    throw std::runtime_error("Invalid API Version");
}

}  // namespace

WriteCommandInitializationStep::WriteCommandInitializationStep(
    std::shared_ptr<Connection> connection, const Packet& command)
    : ApiExchangeStep(std::move(connection), codecFor(command.apiVersion()), "",
                      "handleAPIDataReceived", "WriteCommandInitializationStep"),
      command_(command)
{
}

int32_t WriteCommandInitializationStep::perform()
{
    beginExchange();
    // The frame is encoded before the pause and kept in frame_, so the timer callback only has to
    // write it.
    frame_ = codec().encode(command_.flags(), command_.deviceId(), command_.commandId(),
                            command_.sequence(), command_.data(), Packet::kNoAddress,
                            Packet::kNoAddress);
    pause_.start(kPause, [this] { writeCommand(); });
    return 0;
}

void WriteCommandInitializationStep::writeCommand()
{
    writeOrFail(frame_);
}

void WriteCommandInitializationStep::onDataParsed(const DataParsedEventArgs& packet)
{
    // Device, command and sequence must all match. A response to the same command with another
    // sequence number is ignored and the step goes on waiting.
    if (packet.deviceId != command_.deviceId() || packet.commandId != command_.commandId() ||
        packet.sequence != command_.sequence()) {
        return;
    }
    Log_info("Done with step");
    finish(0);
}

void WriteCommandInitializationStep::onCommandFailed(const APICommandFailedEventArgs& failure)
{
    Log_infoF("handleFailure: did: %d cid: %d mrsp: %d source: %d", failure.deviceId,
              failure.commandId, failure.errorCode, failure.sourceId);
    finish(0);  // a refused command does not hold up the sequence
}

void WriteCommandInitializationStep::stopWaiting() { pause_.stop(); }

}  // namespace kuldar
