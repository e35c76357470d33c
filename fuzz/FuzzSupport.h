#pragma once

// What the codec fuzz targets share: a failing check aborts (libFuzzer keeps the input), and an
// event log that reduces every codec event to comparable bytes.
#include "link/protocol/ApiProcessor.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace kuldar::fuzz {

enum : uint8_t { kData = 'D', kFailed = 'F', kError = 'E' };

// Every event of one codec, flattened in order. Unsubscribes itself when it goes.
class EventLog {
public:
    explicit EventLog(ApiProcessor& codec) : codec_(codec)
    {
        data_ = codec.DataParsed.subscribe([this](ApiProcessor&, const DataParsedEventArgs& a) {
            bytes.insert(bytes.end(), {kData, static_cast<uint8_t>(a.apiVersion), static_cast<uint8_t>(a.flags),
                                       a.targetId, a.sourceId, a.deviceId, a.commandId, a.sequence,
                                       static_cast<uint8_t>(a.data.size() >> 8), static_cast<uint8_t>(a.data.size())});
            bytes.insert(bytes.end(), a.data.begin(), a.data.end());
            ++count;
        });
        failed_ = codec.APICommandFailed.subscribe([this](ApiProcessor&, const APICommandFailedEventArgs& a) {
            bytes.insert(bytes.end(), {kFailed, a.deviceId, a.commandId, a.errorCode, a.sourceId});
            ++count;
        });
        error_ = codec.ProtocolErrorOccurred.subscribe([this](ApiProcessor&, const ProtocolErrorOccurredEventArgs& a) {
            bytes.insert(bytes.end(), {kError, static_cast<uint8_t>(a.apiVersion), static_cast<uint8_t>(a.errorCode)});
            ++count;
        });
    }
    ~EventLog()
    {
        codec_.DataParsed.unsubscribe(data_);
        codec_.APICommandFailed.unsubscribe(failed_);
        codec_.ProtocolErrorOccurred.unsubscribe(error_);
    }
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    std::vector<uint8_t> bytes;
    std::size_t count = 0;

private:
    ApiProcessor& codec_;
    Event<ApiProcessor, DataParsedEventArgs>::Token data_;
    Event<ApiProcessor, APICommandFailedEventArgs>::Token failed_;
    Event<ApiProcessor, ProtocolErrorOccurredEventArgs>::Token error_;
};

// Feeds the input in pieces of 1 to 8 bytes, the sizes taken from the input itself, so that a
// frame split anywhere must parse as it does in one piece.
inline void feedInPieces(ApiProcessor& codec, const std::vector<uint8_t>& input)
{
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t size = std::min<std::size_t>(input.size() - at, (input[at] & 7) + 1);
        codec.feed(std::vector<uint8_t>(input.begin() + static_cast<std::ptrdiff_t>(at),
                                        input.begin() + static_cast<std::ptrdiff_t>(at + size)));
        at += size;
    }
}

}  // namespace kuldar::fuzz
