#include "link/protocol/ApiV2Processor.h"

#include "link/protocol/Packet.h"

#include <array>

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

constexpr std::array<bool, 256> kSpecial = [] {
    std::array<bool, 256> special{};
    special[kStart] = special[kEnd] = special[kEscape] = true;
    return special;
}();

bool isSpecial(uint8_t b)
{
    return kSpecial[b];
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
    const uint8_t* next = bytes.data();
    const uint8_t* const end = next + bytes.size();
    while (next != end) {
        next = takeOrdinaryRun(next, end);
        if (next != end && !parseByte(*next++)) {
            return;  // a callable destroyed this codec
        }
    }
}

// The hot path: inside a frame with no escape pending, ordinary bytes only join the frame. Works
// on copies of the members, since byte stores may alias them.
const uint8_t* ApiV2Processor::takeOrdinaryRun(const uint8_t* next, const uint8_t* end)
{
    if (frameSize_ == 0 || escapePending_) {
        return next;
    }
    std::size_t size = frameSize_;
    uint8_t sum = sum_;
    const auto room = static_cast<std::ptrdiff_t>(kMaxFrameSize - size);
    const uint8_t* const stop = end - next > room ? next + room : end;
    while (next != stop && !isSpecial(*next)) {
        sum = static_cast<uint8_t>(sum + *next);
        frame_[size++] = *next++;
    }
    frameSize_ = size;
    sum_ = sum;
    return next;
}

bool ApiV2Processor::parseByte(uint8_t b)
{
    if (frameSize_ == 0 && b != kStart) {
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
    frame_[frameSize_++] = kStart;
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
    frame_[frameSize_++] = kEnd;
    if (!inFrame_ || frameSize_ < kMinFrameSize) {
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
    if (frameSize_ >= kMaxFrameSize) {
        // No robot frame is this long: drop it as noise outside a frame.
        reset();
        skippedBytes_ = true;
        return true;
    }
    frame_[frameSize_++] = b;
    sum_ = static_cast<uint8_t>(sum_ + b);
    return true;
}

// Decodes the checked frame in frame_ and resets before raising, so that a callable may feed
// this codec again.
bool ApiV2Processor::decodeFrame()
{
    const std::size_t checksumAt = frameSize_ - 2;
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
    args.data.assign(frame_.data() + p, frame_.data() + checksumAt);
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
    frameSize_ = 0;
}

}  // namespace kuldar
