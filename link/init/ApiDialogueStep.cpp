/*
 * Gives the dialogue steps their frame building, opening write, log lines and answer matching on
 * top of ApiExchangeStep. A subclass builds a frame with command, starts with open, and tells the
 * answers apart by key. The sequence number is the same in every frame, so device and command IDs
 * are what identify an answer here.
 */
#include "link/init/ApiDialogueStep.h"

#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/Packet.h"
#include "link/util/Hex.h"

#include <utility>

namespace kuldar {
namespace {
constexpr uint8_t kSequence = 0;
constexpr uint8_t kSource = 0x01;
}  // namespace

ApiDialogueStep::ApiDialogueStep(std::shared_ptr<Connection> connection, const char* className)
    : ApiExchangeStep(std::move(connection), std::make_unique<ApiV21Processor>(),
                      std::string("Core | ") + className + " | ", "Received API data", className)
{
}

std::vector<uint8_t> ApiDialogueStep::command(uint8_t deviceId, uint8_t commandId,
                                              const std::vector<uint8_t>& data,
                                              uint8_t targetId)
{
    return codec().encode(Packet::kDefaultFlags, deviceId, commandId, kSequence, data, targetId,
                          kSource);
}

int32_t ApiDialogueStep::open(const std::vector<uint8_t>& frame)
{
    // Listening starts before the write, so even an answer that arrives during it reaches the
    // codec.
    beginExchange();
    const int32_t result = write(frame);
    // Undoes beginExchange and records the failure without finish, so no step result is reported;
    // the caller learns of the refusal from the negative return value.
    if (result < 0) {
        logError("Write refused: " + std::to_string(result));
        stopWaiting();
        endExchange();
        connection().setInitFailed(true);
    }
    return result;
}

void ApiDialogueStep::logDataParsed(const DataParsedEventArgs& packet) const
{
    logInfo("API Processor | Data Parsed | DID: " + byteToHex(packet.deviceId) +
            " | CID: " + byteToHex(packet.commandId));
}

void ApiDialogueStep::logApiError(const APICommandFailedEventArgs& failure) const
{
    logInfo("API Processor | API Error | DID: " + byteToHex(failure.deviceId) +
            " | CID: " + byteToHex(failure.commandId));
}

uint16_t ApiDialogueStep::key(const DataParsedEventArgs& packet)
{
    // Device 0x11 with command 0x0D gives 0x110D.
    return key(packet.deviceId, packet.commandId);
}

bool ApiDialogueStep::firstByteIsOne(const DataParsedEventArgs& packet)
{
    return !packet.data.empty() && packet.data[0] == 1;
}

}  // namespace kuldar
