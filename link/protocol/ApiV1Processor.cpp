#include "link/protocol/ApiV1Processor.h"

#include <algorithm>

namespace kuldar {

namespace {
constexpr uint8_t kStart = 0xFF;
constexpr uint8_t kResponseStart = 0xFF;
constexpr uint8_t kMessageStart = 0xFE;
constexpr uint8_t kIntactSum = 0xFF;
constexpr uint8_t kResponseFlags = 1;
constexpr uint8_t kMessageFlags = 0;
constexpr uint8_t kMessageDeviceId = 0xFF;
}  // namespace

ApiV1Processor::ApiV1Processor()
{
    buffer_.reserve(256);
}

std::vector<uint8_t> ApiV1Processor::encode(uint8_t /*flags*/, uint8_t deviceId,
                                            uint8_t commandId, uint8_t sequence,
                                            const std::vector<uint8_t>& data,
                                            uint8_t /*targetId*/, uint8_t /*sourceId*/)
{
    pendingCommands_[sequence] = Command{deviceId, commandId};
    isPending_[sequence] = true;

    const std::size_t count = std::min(data.size(), kMaxCommandData);
    const auto length = static_cast<uint8_t>(count + 1);
    std::vector<uint8_t> frame;
    frame.reserve(count + 7);
    frame.insert(frame.end(), {kStart, kStart, deviceId, commandId, sequence, length});
    uint8_t sum = static_cast<uint8_t>(deviceId + commandId + sequence + length);
    for (std::size_t i = 0; i < count; ++i) {
        frame.push_back(data[i]);
        sum = static_cast<uint8_t>(sum + data[i]);
    }
    frame.push_back(static_cast<uint8_t>(~sum));
    return frame;
}

void ApiV1Processor::feed(const std::vector<uint8_t>& bytes)
{
    for (const uint8_t b : bytes) {
        if (!parseByte(b)) {
            return;  // a callable destroyed this codec
        }
    }
}

bool ApiV1Processor::parseByte(uint8_t b)
{
    switch (state_) {
    case State::WaitStart:
        if (b == kStart) {
            state_ = State::SecondStart;
        }
        return true;
    case State::SecondStart:
        if (b == kResponseStart) {
            state_ = State::ResponseCode;
        } else if (b == kMessageStart) {
            state_ = State::MessageId;
        } else {
            reset();
        }
        return true;
    case State::ResponseData:
        buffer_.push_back(b);
        sum_ = static_cast<uint8_t>(sum_ + b);
        return ++count_ >= responseLength_ ? finishResponse() : true;
    case State::MessageData:
        buffer_.push_back(b);
        sum_ = static_cast<uint8_t>(sum_ + b);
        return ++count_ >= messageLength_ ? finishMessage() : true;
    default:
        takeHeaderByte(b);
        return true;
    }
}

void ApiV1Processor::takeHeaderByte(uint8_t b)
{
    sum_ = static_cast<uint8_t>(sum_ + b);
    switch (state_) {
    case State::ResponseCode:
        responseCode_ = b;
        state_ = State::Sequence;
        break;
    case State::Sequence:
        responseSequence_ = b;
        state_ = State::Length;
        break;
    case State::Length:
        responseLength_ = b;
        state_ = State::ResponseData;
        break;
    case State::MessageId:
        messageId_ = b;
        state_ = State::LengthHigh;
        break;
    case State::LengthHigh:
        messageLength_ = static_cast<uint16_t>(b << 8);
        state_ = State::LengthLow;
        break;
    case State::LengthLow:
        messageLength_ = static_cast<uint16_t>(messageLength_ | b);
        buffer_.reserve(messageLength_);
        state_ = State::MessageData;
        break;
    default:
        break;
    }
}

bool ApiV1Processor::finishResponse()
{
    const uint8_t sequence = responseSequence_;
    if (sum_ != kIntactSum || !isPending_[sequence]) {
        reset();
        return true;
    }
    const Command command = pendingCommands_[sequence];
    isPending_[sequence] = false;
    const uint8_t code = responseCode_;
    if (code != 0) {
        reset();
        return raiseAPICommandFailed({command.deviceId, command.commandId, code, 0xFF});
    }
    DataParsedEventArgs args;
    args.apiVersion = 1;
    args.flags = kResponseFlags;
    args.deviceId = command.deviceId;
    args.commandId = command.commandId;
    args.sequence = sequence;
    args.data.assign(buffer_.begin(), buffer_.end() - 1);
    reset();
    return raiseDataParsed(args);
}

// A message's checksum is summed but never compared: robots deliver it whatever its last byte.
bool ApiV1Processor::finishMessage()
{
    DataParsedEventArgs args;
    args.apiVersion = 1;
    args.flags = kMessageFlags;
    args.deviceId = kMessageDeviceId;
    args.commandId = messageId_;
    args.sequence = 0;
    args.data.assign(buffer_.begin(), buffer_.end() - 1);
    reset();
    return raiseDataParsed(args);
}

void ApiV1Processor::reset()
{
    state_ = State::WaitStart;
    sum_ = 0;
    count_ = 0;
    responseCode_ = 0;
    responseSequence_ = 0;
    responseLength_ = 0;
    messageId_ = 0;
    messageLength_ = 0;
    buffer_.clear();
}

}  // namespace kuldar
