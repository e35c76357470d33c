#pragma once

// Version 2 codec of the newer robots; ApiV21Processor derives from it.
//
// Frame: 8D FLAGS [TARGET] [SOURCE] DID CID SEQ [CODE] DATA... CHK D8
// TARGET is present when FLAGS has 0x10, SOURCE when it has 0x20, CODE (the response code)
// when it has 0x01. CHK is the bitwise NOT of the 8-bit sum of FLAGS through the last data
// byte. Between start and end, each of 8D, AB and D8 travels as AB followed by the byte with
// bits 0x88 cleared.
//
// Framing errors end the frame under way and are reported through ProtocolErrorOccurred at most
// once between two good frames (nothing is reported before the first good frame). A frame that
// grows past kMaxFrameSize unescaped bytes without an end byte is dropped like the bytes outside
// a frame, so that a stream without end bytes cannot grow the buffer without bound.
//
// Driven from one thread at a time (see ApiProcessor).
#include "link/protocol/ApiProcessor.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kuldar {

class ApiV2Processor : public ApiProcessor {
public:
    // Unescaped bytes, start byte through end byte. Robot frames are far shorter.
    static constexpr std::size_t kMaxFrameSize = 4096;

    void feed(const std::vector<uint8_t>& bytes) override;
    // Writes no address bytes, so the address bits 0x10 and 0x20 are cleared from the flags:
    // a frame that announced an address it does not carry would be misread.
    std::vector<uint8_t> encode(uint8_t flags, uint8_t deviceId, uint8_t commandId,
                                uint8_t sequence, const std::vector<uint8_t>& data,
                                uint8_t targetId, uint8_t sourceId) override;
    uint32_t apiVersion() const override { return 2; }

protected:
    // The frame of the logical bytes: header (flags, address bytes, device, command, sequence)
    // then data; checksum, escapes, start and end byte are added here.
    static std::vector<uint8_t> buildFrame(const uint8_t* header, std::size_t headerSize,
                                           const std::vector<uint8_t>& data);

private:
    const uint8_t* takeOrdinaryRun(const uint8_t* next, const uint8_t* end);
    bool parseByte(uint8_t b);
    bool startByte();
    bool escapeByte();
    bool endByte();
    bool ordinaryByte(uint8_t b);
    bool decodeFrame();
    bool report(uint32_t code);
    bool reportAndReset(uint32_t code);
    void reset();

    bool inFrame_ = false;
    bool escapePending_ = false;
    uint8_t sum_ = 0;
    // Unescaped, start byte through end byte; empty while waiting for a start byte.
    std::array<uint8_t, kMaxFrameSize + 1> frame_{};
    std::size_t frameSize_ = 0;
    bool reportingArmed_ = false;
    bool skippedBytes_ = false;
};

}  // namespace kuldar
