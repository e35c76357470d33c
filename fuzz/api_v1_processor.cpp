#include "fuzz/FuzzSupport.h"
#include "link/protocol/ApiV1Processor.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <numeric>
#include <vector>

using kuldar::ApiProcessor;
using kuldar::ApiV1Processor;
using kuldar::APICommandFailedEventArgs;
using kuldar::DataParsedEventArgs;
using kuldar::fuzz::LoggedCodec;

namespace {

// Every sequence a response in the input can carry is pending, as device = sequence and
// command = ~sequence, so that responses find their command and the events show which one they
// were paired with. A response starts with FF FF and carries its sequence two bytes later: only
// the bytes there are encoded, which spares most of the 256 encodes per codec that would
// otherwise be each input's main cost.
std::array<bool, 256> sequencesIn(const std::vector<uint8_t>& input)
{
    std::array<bool, 256> sequences{};
    for (std::size_t i = 0; i + 3 < input.size(); ++i) {
        if (input[i] == 0xFF && input[i + 1] == 0xFF) sequences[input[i + 3]] = true;
    }
    return sequences;
}

void makePending(ApiV1Processor& codec, const std::array<bool, 256>& sequences)
{
    for (int s = 0; s < 256; ++s) {
        if (!sequences[static_cast<std::size_t>(s)]) continue;
        const auto seq = static_cast<uint8_t>(s);
        codec.encode(0x0A, seq, static_cast<uint8_t>(~seq), seq, {}, 0xFF, 0xFF);
    }
}

void checkData(const DataParsedEventArgs& a, std::size_t inputSize)
{
    FUZZ_CHECK(a.apiVersion == 1 && a.targetId == 0xFF && a.sourceId == 0xFF);
    FUZZ_CHECK(a.data.size() + 6 <= inputSize);
    if (a.flags == 1) {
        FUZZ_CHECK(a.deviceId == a.sequence && a.commandId == static_cast<uint8_t>(~a.sequence));
        FUZZ_CHECK(a.data.size() <= 254);
    } else {
        FUZZ_CHECK(a.flags == 0 && a.deviceId == 0xFF && a.sequence == 0);
    }
}

void checkFailed(const APICommandFailedEventArgs& a)
{
    FUZZ_CHECK(a.errorCode != 0 && a.sourceId == 0xFF);
    FUZZ_CHECK(a.commandId == static_cast<uint8_t>(~a.deviceId));
}

void checkNoError(const kuldar::ProtocolErrorOccurredEventArgs&)
{
    FUZZ_CHECK(false);
}

// A command frame built from the input, and the robot's answer to it, pair up.
void checkRoundTrip(const std::vector<uint8_t>& input)
{
    const uint8_t device = input[0], command = input[1], sequence = input[2];
    const uint8_t code = (input[3] & 1) ? input[3] : 0;
    const std::vector<uint8_t> payload(input.begin() + 4, input.end());

    LoggedCodec<ApiV1Processor> logged;
    ApiV1Processor& codec = logged.codec;
    const auto frame = codec.encode(0x0A, device, command, sequence, payload, 0xFF, 0xFF);
    // The whole payload goes out; a length byte counts at most 254 data bytes.
    const std::size_t counted = std::min<std::size_t>(payload.size(), ApiV1Processor::kMaxCountedData);
    FUZZ_CHECK(frame.size() == payload.size() + 7);
    FUZZ_CHECK(frame[0] == 0xFF && frame[1] == 0xFF && frame[2] == device && frame[3] == command);
    FUZZ_CHECK(frame[4] == sequence && frame[5] == counted + 1);
    FUZZ_CHECK(std::equal(payload.begin(), payload.end(), frame.begin() + 6));
    FUZZ_CHECK((std::accumulate(frame.begin() + 2, frame.end(), 0) & 0xFF) == 0xFF);

    // A robot's answer counts its length in one byte: it echoes what that byte can count.
    const auto sent = static_cast<std::ptrdiff_t>(counted);
    std::vector<uint8_t> answer = {0xFF, 0xFF, code, sequence, static_cast<uint8_t>(counted + 1)};
    answer.insert(answer.end(), payload.begin(), payload.begin() + sent);
    answer.push_back(static_cast<uint8_t>(~std::accumulate(answer.begin() + 2, answer.end(), 0)));
    codec.feed(answer);
    codec.feed(answer);  // the command is no longer pending

    std::vector<uint8_t> expected;
    if (code != 0) {
        kuldar::fuzz::appendEvent(expected, APICommandFailedEventArgs{device, command, code, 0xFF});
    } else {
        const std::vector<uint8_t> data(payload.begin(), payload.begin() + sent);
        kuldar::fuzz::appendEvent(expected, DataParsedEventArgs{1, 1, 0xFF, 0xFF, device, command, sequence, data});
    }
    FUZZ_CHECK(logged.bytes == expected);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    const std::vector<uint8_t> input(data, data + size);
    const std::array<bool, 256> sequences = sequencesIn(input);
    LoggedCodec<ApiV1Processor> whole({checkData, checkFailed, checkNoError, size});
    LoggedCodec<ApiV1Processor> pieces;
    makePending(whole.codec, sequences);
    makePending(pieces.codec, sequences);
    whole.codec.feed(input);
    kuldar::fuzz::feedInPieces(pieces.codec, input);
    FUZZ_CHECK(whole.bytes == pieces.bytes);

    if (size >= 4) {
        checkRoundTrip(input);
    }
    return 0;
}
