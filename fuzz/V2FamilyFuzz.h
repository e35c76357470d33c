#pragma once

// The fuzz body shared by the version 2 and version 2.1 codecs, which share one parser.
#include "fuzz/FuzzSupport.h"
#include "link/protocol/ApiV2Processor.h"
#include "link/protocol/Packet.h"

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kuldar::fuzz {

// The invariants of every event a version 2 parser raises.
inline void checkV2Data(const DataParsedEventArgs& a, std::size_t inputSize)
{
    FUZZ_CHECK(a.apiVersion == 2);
    FUZZ_CHECK((a.flags & 0x03) != 0x03);
    FUZZ_CHECK(a.targetId == 0xFF || a.targetId <= 0x0F);
    FUZZ_CHECK(a.sourceId == 0xFF || (a.sourceId >= 0x10 && a.sourceId <= 0x1F));
    FUZZ_CHECK(a.data.size() + 6 <= inputSize);
    FUZZ_CHECK(a.data.size() < 4096);
}

inline void checkV2Failed(const APICommandFailedEventArgs& a)
{
    FUZZ_CHECK(a.errorCode != 0);
    FUZZ_CHECK(a.sourceId == 0xFF || (a.sourceId >= 0x10 && a.sourceId <= 0x1F));
}

inline void checkV2Error(const ProtocolErrorOccurredEventArgs& a)
{
    FUZZ_CHECK(a.apiVersion == 2);
    FUZZ_CHECK(a.errorCode <= 5);
}

// 8D, escaped body without special bytes, D8; the unescaped body sums to 0xFF.
inline void checkFrameShape(const std::vector<uint8_t>& frame, std::size_t logicalSize)
{
    FUZZ_CHECK(frame.size() >= 7 && frame.size() <= 2 + 2 * (logicalSize + 1));
    FUZZ_CHECK(frame.front() == 0x8D && frame.back() == 0xD8);
    uint8_t sum = 0;
    for (std::size_t i = 1; i + 1 < frame.size(); ++i) {
        uint8_t b = frame[i];
        FUZZ_CHECK(b != 0x8D && b != 0xD8);
        if (b == 0xAB) {
            b = frame[++i];
            FUZZ_CHECK(i + 1 < frame.size() && (b == 0x05 || b == 0x23 || b == 0x50));
            b |= 0x88;
        }
        sum = static_cast<uint8_t>(sum + b);
    }
    FUZZ_CHECK(sum == 0xFF);
}

// What a fresh parser must report for a frame built by encode (flags as written on the wire).
inline std::vector<uint8_t> expectedEvents(uint8_t flags, uint8_t device, uint8_t command, uint8_t sequence,
                                           const std::vector<uint8_t>& data, uint8_t target, uint8_t source)
{
    std::vector<uint8_t> expected;
    const uint8_t targetId = (flags & Packet::kFlagHasTarget) ? (target & 0x0F) : 0xFF;
    const uint8_t sourceId = (flags & Packet::kFlagHasSource) ? static_cast<uint8_t>((source & 0x0F) + 0x10) : 0xFF;
    if ((flags & 0x03) == 0x03) {
        return {};  // rejected, and a fresh parser has reporting disarmed
    }
    std::vector<uint8_t> payload = data;
    if (flags & Packet::kFlagIsResponse) {
        if (data.empty()) {
            return {};  // no room for the response code: dropped
        }
        if (data[0] != 0) {
            appendEvent(expected, APICommandFailedEventArgs{device, command, data[0], sourceId});
            return expected;
        }
        payload.erase(payload.begin());
    }
    appendEvent(expected, DataParsedEventArgs{2, flags, targetId, sourceId, device, command, sequence, payload});
    return expected;
}

template <typename Codec>
void fuzzV2Family(const uint8_t* data, std::size_t size, bool writesAddresses)
{
    const std::vector<uint8_t> input(data, data + size);

    // Parsing is the same whatever the pieces the bytes arrive in.
    LoggedCodec<Codec> whole({checkV2Data, checkV2Failed, checkV2Error, size});
    LoggedCodec<Codec> pieces;
    whole.codec.feed(input);
    feedInPieces(pieces.codec, input);
    FUZZ_CHECK(whole.bytes == pieces.bytes);

    if (size < 6) {
        return;
    }
    // Encode a packet taken from the input; a fresh parser decodes it back, and so does the
    // fuzzed parser once an end byte has closed whatever the input left open (with a short
    // payload: what the parser was left in matters there, not the payload's length).
    const uint8_t flags = input[0], device = input[1], command = input[2], sequence = input[3];
    const uint8_t target = input[4], source = input[5];
    const std::vector<uint8_t> payload(input.begin() + 6, input.end());
    uint8_t wireFlags = flags & ~(Packet::kFlagHasTarget | Packet::kFlagHasSource);
    if (writesAddresses) {
        wireFlags = flags | (target != 0xFF ? Packet::kFlagHasTarget : 0) | (source != 0xFF ? Packet::kFlagHasSource : 0);
    }
    const std::size_t addressBytes = ((wireFlags & Packet::kFlagHasTarget) ? 1 : 0) + ((wireFlags & Packet::kFlagHasSource) ? 1 : 0);
    LoggedCodec<Codec> decoder;
    const auto roundTrip = [&](const std::vector<uint8_t>& data, std::vector<uint8_t>& frame) {
        frame = decoder.codec.encode(flags, device, command, sequence, data, target, source);
        checkFrameShape(frame, 4 + addressBytes + data.size());
        // A frame longer than the parser keeps is dropped as noise.
        const std::size_t unescaped = 1 + 4 + addressBytes + data.size() + 1;
        return unescaped > Codec::kMaxFrameSize ? std::vector<uint8_t>{}
                                                 : expectedEvents(wireFlags, device, command, sequence, data, target, source);
    };

    std::vector<uint8_t> frame;
    const auto expected = roundTrip(payload, frame);
    decoder.codec.feed(frame);
    FUZZ_CHECK(decoder.bytes == expected);

    const std::vector<uint8_t> shortPayload(payload.begin(), payload.begin() + std::min<std::ptrdiff_t>(payload.size(), 8));
    const auto expectedShort = roundTrip(shortPayload, frame);
    whole.codec.feed({0xD8});
    const std::size_t before = whole.bytes.size();
    whole.codec.feed(frame);
    const auto tailSize = static_cast<std::ptrdiff_t>(whole.bytes.size() - before);
    FUZZ_CHECK(tailSize >= static_cast<std::ptrdiff_t>(expectedShort.size()) &&
               std::equal(expectedShort.begin(), expectedShort.end(),
                          whole.bytes.end() - static_cast<std::ptrdiff_t>(expectedShort.size())));
}

}  // namespace kuldar::fuzz
