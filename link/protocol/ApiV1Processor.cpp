/*
 * Frames version 1 commands and parses responses and messages with a state machine that keeps its
 * place between calls of feed. A response names only a sequence number, so encode records the
 * device and command under that number and finishResponse looks them up; a response without a
 * recorded command is dropped. Header bytes are taken singly and data in runs. A finished frame
 * resets the parser before its event is raised, because a callable may feed or destroy the codec.
 */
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
    // A response's length fits in one byte, so its data never makes the buffer grow.
    buffer_.reserve(256);
}

std::vector<uint8_t> ApiV1Processor::encode(uint8_t /*flags*/, uint8_t deviceId,
                                            uint8_t commandId, uint8_t sequence,
                                            const std::vector<uint8_t>& data,
                                            uint8_t /*targetId*/, uint8_t /*sourceId*/)
{
    // One command is remembered per sequence number; reusing a number before its answer arrives
    // replaces the earlier command.
    pendingCommands_[sequence] = Command{deviceId, commandId};
    isPending_[sequence] = true;

    const std::size_t count = data.size();
    // The length counts the checksum as well: 3 data bytes give 4. The cap keeps the value within
    // its byte.
    const auto length = static_cast<uint8_t>(std::min(count, kMaxCountedData) + 1);
    std::vector<uint8_t> frame;
    frame.reserve(count + 7);
    frame.insert(frame.end(), {kStart, kStart, deviceId, commandId, sequence, length});
    uint8_t sum = static_cast<uint8_t>(deviceId + commandId + sequence + length);
    for (const uint8_t byte : data) {
        frame.push_back(byte);
        sum = static_cast<uint8_t>(sum + byte);
    }
    // The complement makes the sum of all bytes after the two start bytes 0xFF. Device 0x02,
    // command 0x30, sequence 0x01 and length 0x01 add up to 0x34, so the checksum is 0xCB.
    frame.push_back(static_cast<uint8_t>(~sum));
    return frame;
}

void ApiV1Processor::feed(const std::vector<uint8_t>& bytes)
{
    const uint8_t* next = bytes.data();
    const uint8_t* const end = next + bytes.size();
    while (next != end) {
        const bool alive = state_ == State::ResponseData || state_ == State::MessageData
                               ? takeData(next, end)
                               : parseByte(*next++);
        if (!alive) {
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
        break;
    case State::SecondStart:
        // The second byte tells the frames apart: FF FF opens a response, FF FE a message. Any
        // other byte drops the start, and the search begins again with the byte after it.
        if (b == kResponseStart) {
            state_ = State::ResponseCode;
        } else if (b == kMessageStart) {
            state_ = State::MessageId;
        } else {
            reset();
        }
        break;
    default:
        takeHeaderByte(b);
        break;
    }
    return true;
}

// The data phase takes as many bytes as it still wants in one go. It ends when the count of
// bytes taken reaches the length field, which counts the checksum; a length of 0 acts as 1.
bool ApiV1Processor::takeData(const uint8_t*& next, const uint8_t* end)
{
    const bool response = state_ == State::ResponseData;
    const uint32_t length = std::max<uint32_t>(response ? responseLength_ : messageLength_, 1);
    // Never 0, because the data phase ends as soon as count_ reaches the length. With length 5 and
    // 2 bytes taken in an earlier feed, 3 are still wanted.
    const auto wanted = static_cast<std::ptrdiff_t>(length - count_);
    const uint8_t* const stop = end - next > wanted ? next + wanted : end;
    uint8_t sum = sum_;
    for (const uint8_t* b = next; b != stop; ++b) {
        sum = static_cast<uint8_t>(sum + *b);
    }
    sum_ = sum;
    buffer_.insert(buffer_.end(), next, stop);
    count_ += static_cast<uint32_t>(stop - next);
    // Moves the caller's position, so bytes behind this frame are parsed as the next one.
    next = stop;
    if (count_ < length) {
        return true;
    }
    return response ? finishResponse() : finishMessage();
}

void ApiV1Processor::takeHeaderByte(uint8_t b)
{
    // Start bytes do not come through here, so they stay out of the sum.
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
        // The high byte comes first: 0x01 then 0x02 gives 258.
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
    // A damaged response leaves its command pending, so an intact one with the same sequence
    // number can still be matched.
    if (sum_ != kIntactSum || !isPending_[sequence]) {
        reset();
        return true;
    }
    const Command command = pendingCommands_[sequence];
    // Once answered, the number is free, and a repeated response is dropped without an event.
    isPending_[sequence] = false;
    const uint8_t code = responseCode_;
    if (code != 0) {
        // The command and code were copied to locals above, since this clears the parser's fields.
        reset();
        return raiseAPICommandFailed({command.deviceId, command.commandId, code, 0xFF});
    }
    DataParsedEventArgs args;
    args.apiVersion = 1;
    args.flags = kResponseFlags;
    args.deviceId = command.deviceId;
    args.commandId = command.commandId;
    args.sequence = sequence;
    // The last byte is the checksum. The buffer holds at least that byte, because a length of 0 is
    // read as 1.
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

// Forgets the frame in progress but not the pending commands, which must outlast frames that
// arrive before their answers.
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
