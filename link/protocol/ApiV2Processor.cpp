#include "link/protocol/ApiV2Processor.h"

#include "link/protocol/Packet.h"

namespace kuldar {

namespace {

constexpr uint8_t kStart = 0x8D;
constexpr uint8_t kEnd = 0xD8;
constexpr uint8_t kEscape = 0xAB;
constexpr uint8_t kEscapeMask = 0x88;
constexpr uint8_t kIntactSum = 0xFF;
constexpr std::size_t kMinFrameSize = 7;
constexpr uint32_t kReportedApiVersion = 2;
constexpr uint8_t kAddressBits = Packet::kFlagHasTarget | Packet::kFlagHasSource;

bool isSpecial(uint8_t b)
{
    return b == kStart || b == kEnd || b == kEscape;
}

// The escaped forms of 8D, AB and D8.
bool isEscapedSpecial(uint8_t b)
{
    return b == (kStart & ~kEscapeMask) || b == (kEscape & ~kEscapeMask) ||
           b == (kEnd & ~kEscapeMask);
}

void appendEscaped(std::vector<uint8_t>& frame, uint8_t b)
{
    if (isSpecial(b)) {
        frame.push_back(kEscape);
        frame.push_back(static_cast<uint8_t>(b & ~kEscapeMask));
    } else {
        frame.push_back(b);
    }
}

}  // namespace

ApiV2Processor::ApiV2Processor()
{
    frame_.reserve(kMaxFrameSize + 1);
}

std::vector<uint8_t> ApiV2Processor::encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                            uint8_t sequence, const std::vector<uint8_t>& data,
                                            uint8_t /*targetId*/, uint8_t /*sourceId*/)
{
    const uint8_t header[] = {static_cast<uint8_t>(flags & ~kAddressBits), deviceId, commandId,
                              sequence};
    return buildFrame(header, sizeof header, data);
}

std::vector<uint8_t> ApiV2Processor::buildFrame(const uint8_t* header, std::size_t headerSize,
                                                const std::vector<uint8_t>& data)
{
    std::vector<uint8_t> frame;
    frame.reserve(2 + 2 * (headerSize + data.size() + 1));
    frame.push_back(kStart);
    uint8_t sum = 0;
    for (std::size_t i = 0; i < headerSize; ++i) {
        sum = static_cast<uint8_t>(sum + header[i]);
        appendEscaped(frame, header[i]);
    }
    for (const uint8_t b : data) {
        sum = static_cast<uint8_t>(sum + b);
        appendEscaped(frame, b);
    }
    appendEscaped(frame, static_cast<uint8_t>(~sum));
    frame.push_back(kEnd);
    return frame;
}

void ApiV2Processor::feed(const std::vector<uint8_t>& bytes)
{
    for (const uint8_t b : bytes) {
        if (!parseByte(b)) {
            return;  // a callable destroyed this codec
        }
    }
}

bool ApiV2Processor::parseByte(uint8_t b)
{
    if (frame_.empty() && b != kStart) {
        skippedBytes_ = true;
        return true;
    }
    if (escapePending_ && isEscapedSpecial(b)) {
        escapePending_ = false;
        return ordinaryByte(static_cast<uint8_t>(b | kEscapeMask));
    }
    switch (b) {
    case kStart:
        return startByte();
    case kEscape:
        return escapeByte();
    case kEnd:
        return endByte();
    default:
        return ordinaryByte(b);
    }
}

// A start byte inside a frame is dropped with that frame: the frame it began is lost up to the
// next start byte.
bool ApiV2Processor::startByte()
{
    if (inFrame_) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kStartInsideFrame);
    }
    const bool skipped = skippedBytes_;
    skippedBytes_ = false;
    inFrame_ = true;
    sum_ = 0;
    frame_.push_back(kStart);
    return skipped ? report(ProtocolErrorOccurredEventArgs::kSkippedBytes) : true;
}

bool ApiV2Processor::escapeByte()
{
    if (escapePending_) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kEscapeError);
    }
    escapePending_ = true;
    return true;
}

bool ApiV2Processor::endByte()
{
    frame_.push_back(kEnd);
    if (!inFrame_ || frame_.size() < kMinFrameSize) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kFrameTooShort);
    }
    if (sum_ != kIntactSum) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kChecksumError);
    }
    const uint8_t flags = frame_[1];
    if ((flags & Packet::kFlagIsResponse) && (flags & Packet::kFlagRequestsResponse)) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kResponseAsksResponse);
    }
    reportingArmed_ = true;
    return decodeFrame();
}

bool ApiV2Processor::ordinaryByte(uint8_t b)
{
    if (escapePending_) {
        return reportAndReset(ProtocolErrorOccurredEventArgs::kEscapeError);
    }
    if (frame_.size() >= kMaxFrameSize) {
        // No robot frame is this long: drop it as noise outside a frame.
        reset();
        skippedBytes_ = true;
        return true;
    }
    frame_.push_back(b);
    sum_ = static_cast<uint8_t>(sum_ + b);
    return true;
}

// Decodes the checked frame in frame_ and resets before raising, so that a callable may feed
// this codec again.
bool ApiV2Processor::decodeFrame()
{
    const std::size_t checksumAt = frame_.size() - 2;
    const uint8_t flags = frame_[1];
    std::size_t p = 2;
    uint8_t targetId = Packet::kNoAddress;
    uint8_t sourceId = Packet::kNoAddress;
    if (flags & Packet::kFlagHasTarget) {
        targetId = frame_[p++] & 0x0F;
    }
    if (flags & Packet::kFlagHasSource) {
        sourceId = static_cast<uint8_t>((frame_[p++] & 0x0F) + 0x10);
    }
    // No room for device, command and sequence; or a response without room for its code.
    const bool isResponse = flags & Packet::kFlagIsResponse;
    if (p + 3 > checksumAt || (isResponse && p + 3 >= checksumAt)) {
        reset();
        return true;
    }
    DataParsedEventArgs args;
    args.apiVersion = kReportedApiVersion;
    args.flags = flags;
    args.targetId = targetId;
    args.sourceId = sourceId;
    args.deviceId = frame_[p];
    args.commandId = frame_[p + 1];
    args.sequence = frame_[p + 2];
    p += 3;
    if (isResponse) {
        const uint8_t code = frame_[p++];
        if (code != 0) {
            reset();
            return raiseAPICommandFailed({args.deviceId, args.commandId, code, sourceId});
        }
    }
    args.data.assign(frame_.begin() + static_cast<std::ptrdiff_t>(p),
                     frame_.begin() + static_cast<std::ptrdiff_t>(checksumAt));
    reset();
    return raiseDataParsed(args);
}

// Reporting is armed only by a good frame: nothing is reported before the first one, and at most
// one error between two of them.
bool ApiV2Processor::report(uint32_t code)
{
    if (!reportingArmed_) {
        return true;
    }
    reportingArmed_ = false;
    return raiseProtocolErrorOccurred({kReportedApiVersion, code});
}

bool ApiV2Processor::reportAndReset(uint32_t code)
{
    reset();
    return report(code);
}

void ApiV2Processor::reset()
{
    inFrame_ = false;
    escapePending_ = false;
    frame_.clear();
}

}  // namespace kuldar
