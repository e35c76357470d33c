/*
 * Gives a simulated robot the version 2 and 2.1 framing by reusing the link core's codec. Bytes
 * given to feed make the codec call parsed for the frames it finds, before its own feed returns;
 * parsed queues the commands and feed hands the queue over. Each queued command carries the
 * processor and reply target that encodeAnswer later puts into a version 2.1 answer.
 */
#include "link/platform/sim/SimV2Codec.h"

#include "link/platform/sim/SimModel.h"
#include "link/platform/sim/SimV1Codec.h"
#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/protocol/Packet.h"

#include <algorithm>
#include <utility>

namespace kuldar {

namespace {

constexpr uint8_t kNoAddress = Packet::kNoAddress;

// The codec keeps only the low four bits of a target: 0x01 names processor 0x11, 0x02 names 0x12.
uint8_t processorOf(uint8_t target) {
    // A low half of 0x0F names no processor, so a target such as 0x1F also goes to the primary
    // one.
    if (target == kNoAddress || (target & 0x0F) == 0x0F) return SimModel::kPrimaryProcessor;
    return static_cast<uint8_t>(0x10 | (target & 0x0F));
}

// The codec reads a source as its low four bits plus 0x10; the answer goes back to those bits.
uint8_t replyTargetOf(uint8_t source) { return source == kNoAddress ? kNoAddress : static_cast<uint8_t>(source & 0x0F); }

}  // namespace

std::unique_ptr<SimApiCodec> SimApiCodec::forVersion(uint32_t apiVersion) {
    if (apiVersion == 1) return std::make_unique<SimV1Codec>();
    // Any number other than 1 and 3 gets the version 2 codec.
    return std::make_unique<SimV2Codec>(apiVersion == 3);
}

SimV2Codec::SimV2Codec(bool version21)
    : version21_(version21),
      codec_(version21 ? std::unique_ptr<ApiProcessor>(std::make_unique<ApiV21Processor>())
                       : std::make_unique<ApiV2Processor>()) {
    codec_->DataParsed.subscribe(this, &SimV2Codec::parsed);
}

std::vector<SimCommand> SimV2Codec::feed(const std::vector<uint8_t>& bytes) {
    codec_->feed(bytes);
    // The exchange leaves the queue empty, so no command is returned twice.
    return std::exchange(commands_, {});
}

void SimV2Codec::parsed(ApiProcessor&, const DataParsedEventArgs& args) {
    // The codec reports answers too; only frames without the response flag are commands.
    if (args.flags & Packet::kFlagIsResponse) return;
    SimCommand command;
    command.deviceId = args.deviceId;
    command.commandId = args.commandId;
    command.sequence = args.sequence;
    command.data = args.data;
    command.wantsAnswer = (args.flags & Packet::kFlagRequestsResponse) != 0;
    command.processor = processorOf(args.targetId);
    command.replyTarget = replyTargetOf(args.sourceId);
    commands_.push_back(std::move(command));
}

std::vector<uint8_t> SimV2Codec::encodeAnswer(const SimCommand& command, const SimAnswer& answer) {
    std::vector<uint8_t> data(answer.data.size() + 1);
    data[0] = answer.code;
    std::copy(answer.data.begin(), answer.data.end(), data.begin() + 1);
    // In version 2.1 the addresses swap: a command from 0x11 to 0x02 is answered from 0x12 to
    // 0x01.
    const uint8_t target = version21_ ? command.replyTarget : kNoAddress;
    const uint8_t source = version21_ ? command.processor : kNoAddress;
    return codec_->encode(Packet::kFlagIsResponse, command.deviceId, command.commandId, command.sequence, data,
                          target, source);
}

std::vector<uint8_t> SimV2Codec::encodeAsync(uint8_t deviceId, uint8_t commandId, const std::vector<uint8_t>& data,
                                             uint8_t processor, uint8_t sequence) {
    return codec_->encode(0x00, deviceId, commandId, sequence, data, kNoAddress, version21_ ? processor : kNoAddress);
}

}  // namespace kuldar
