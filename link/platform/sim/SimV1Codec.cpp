/*
 * Takes version 1 command frames apart byte by byte and builds the robot's answers and messages.
 * The parser keeps its state between calls, so a frame may arrive in pieces and one piece may hold
 * several frames. A counted frame ends by itself; for a long one the caller has to report that the
 * link fell quiet.
 */
#include "link/platform/sim/SimV1Codec.h"

namespace kuldar {

namespace {

uint8_t complementOfSum(const std::vector<uint8_t>& bytes, std::size_t from) {
    uint8_t sum = 0;
    for (std::size_t i = from; i < bytes.size(); ++i) sum = static_cast<uint8_t>(sum + bytes[i]);
    return static_cast<uint8_t>(~sum);
}

}  // namespace

std::vector<SimCommand> SimV1Codec::feed(const std::vector<uint8_t>& bytes) {
    std::vector<SimCommand> commands;
    for (uint8_t byte : bytes) take(byte, commands);
    return commands;
}

void SimV1Codec::take(uint8_t byte, std::vector<SimCommand>& commands) {
    // The sum runs from the device byte through the checksum, so an intact frame ends at 0xFF. For
    // 00 01 05 01 F8 the first four bytes add up to 07, and F8 is its complement.
    if (state_ != State::Start1 && state_ != State::Start2) sum_ = static_cast<uint8_t>(sum_ + byte);
    switch (state_) {
    case State::Start1:
        if (byte == 0xFF) state_ = State::Start2;
        break;
    case State::Start2:
        state_ = byte == 0xFF ? State::Device : State::Start1;
        sum_ = 0;
        current_ = SimCommand{};
        break;
    case State::Device: current_.deviceId = byte; state_ = State::Command; break;
    case State::Command: current_.commandId = byte; state_ = State::Sequence; break;
    case State::Sequence: current_.sequence = byte; state_ = State::Length; break;
    case State::Length:
        // A length of 0 is taken as 1, so there is a checksum byte to read and finish() has
        // something to remove.
        length_ = byte == 0 ? 1 : byte;
        long_ = byte == kLongLength;
        state_ = State::Data;
        break;
    case State::Data: takeData(byte, commands); break;
    }
}

// A counted frame ends at its length. A long one ends at the quiet, or at the longest data a
// robot takes, checksum included.
void SimV1Codec::takeData(uint8_t byte, std::vector<SimCommand>& commands) {
    current_.data.push_back(byte);
    const std::size_t end = long_ ? kMaxLongData + 1 : length_;
    if (current_.data.size() < end) return;
    if (auto command = finish()) commands.push_back(std::move(*command));
}

bool SimV1Codec::mayEndAtQuiet() const {
    // For a long frame length_ is 255, so a pause before 255 bytes of data and checksum have
    // arrived does not end it.
    return state_ == State::Data && long_ && current_.data.size() >= length_;
}

std::optional<SimCommand> SimV1Codec::endAtQuiet() {
    if (!mayEndAtQuiet()) return std::nullopt;
    return finish();
}

std::optional<SimCommand> SimV1Codec::finish() {
    std::optional<SimCommand> command;
    current_.data.pop_back();  // the checksum
    if (sum_ == kIntactSum) command = std::move(current_);
    current_ = SimCommand{};
    state_ = State::Start1;
    long_ = false;
    return command;
}

std::vector<uint8_t> SimV1Codec::encodeAnswer(const SimCommand& command, const SimAnswer& answer) {
    const std::size_t length = answer.data.size() + 1;
    // The length byte stops at 255, though the data still follows in full.
    std::vector<uint8_t> frame{0xFF, 0xFF, answer.code, command.sequence,
                               static_cast<uint8_t>(length > 255 ? 255 : length)};
    frame.insert(frame.end(), answer.data.begin(), answer.data.end());
    frame.push_back(complementOfSum(frame, 2));
    return frame;
}

std::vector<uint8_t> SimV1Codec::encodeAsync(uint8_t, uint8_t commandId, const std::vector<uint8_t>& data,
                                             uint8_t, uint8_t) {
    const std::size_t length = data.size() + 1;
    // Messages carry a two-byte length, high byte first: 88 data bytes give 89, sent as 00 59. The
    // frame has no place for device, processor or sequence.
    std::vector<uint8_t> frame{0xFF, 0xFE, commandId, static_cast<uint8_t>(length >> 8),
                               static_cast<uint8_t>(length & 0xFF)};
    frame.insert(frame.end(), data.begin(), data.end());
    frame.push_back(complementOfSum(frame, 2));
    return frame;
}

}  // namespace kuldar
