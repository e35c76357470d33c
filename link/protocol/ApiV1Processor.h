#pragma once

// Version 1 codec of the first-generation robots.
//
// Command frame:  FF FF DID CID SEQ LEN DATA... CHK    (LEN = data bytes + 1, or FF when that
//                                                      does not fit in a byte)
// Response frame: FF FF MRSP SEQ LEN DATA... CHK
// Message frame:  FF FE ID LEN_HI LEN_LO DATA... CHK
// CHK is the bitwise NOT of the 8-bit sum of the bytes after the two start bytes.
//
// A response names only its sequence number, so encode remembers which command each sequence
// belongs to (one entry per sequence value, at most 256) until its response arrives or a later
// command reuses the sequence. Bytes outside a frame, frames with a bad checksum and responses
// to no pending command are dropped without any event; this codec never raises
// ProtocolErrorOccurred.
//
// Driven from one thread at a time (see ApiProcessor).
#include "link/protocol/ApiProcessor.h"

#include <array>
#include <cstdint>
#include <vector>

namespace kuldar {

class ApiV1Processor : public ApiProcessor {
public:
    // A command awaiting its response.
    struct Command {
        uint8_t deviceId = 0;
        uint8_t commandId = 0;
    };

    // The most data bytes a length byte can count: it counts the checksum too. Longer data (a
    // bootloader's page) goes out whole behind a length byte of 0xFF; the robot knows such a
    // command's length by itself.
    static constexpr std::size_t kMaxCountedData = 254;

    ApiV1Processor();

    void feed(const std::vector<uint8_t>& bytes) override;
    // Flags, target and source are not used: version 1 frames carry none. All the data is sent,
    // however long; the checksum covers all of it.
    std::vector<uint8_t> encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                uint8_t sequence, const std::vector<uint8_t>& data,
                                uint8_t targetId, uint8_t sourceId) override;
    uint32_t apiVersion() const override { return 1; }

private:
    enum class State : uint8_t {
        WaitStart,
        SecondStart,
        ResponseCode,
        Sequence,
        Length,
        ResponseData,
        MessageId,
        LengthHigh,
        LengthLow,
        MessageData,
    };

    bool parseByte(uint8_t b);
    bool takeData(const uint8_t*& next, const uint8_t* end);
    void takeHeaderByte(uint8_t b);
    bool finishResponse();
    bool finishMessage();
    void reset();

    std::array<Command, 256> pendingCommands_{};
    std::array<bool, 256> isPending_{};

    State state_ = State::WaitStart;
    uint8_t sum_ = 0;
    uint32_t count_ = 0;

    uint8_t responseCode_ = 0;
    uint8_t responseSequence_ = 0;
    uint8_t responseLength_ = 0;
    uint8_t messageId_ = 0;
    uint16_t messageLength_ = 0;
    // Data followed by the checksum; never longer than the frame's length field (at most 65535).
    std::vector<uint8_t> buffer_;
};

}  // namespace kuldar
