#pragma once

// What the fuzz targets share: a failing check aborts (libFuzzer keeps the input), the robot
// side's logs are silenced, and for the codec targets a codec whose events are checked and
// reduced to comparable bytes.
#include "fuzz/MaxLen.h"
#include "link/platform/SystemLog.h"
#include "link/protocol/ApiProcessor.h"
#include "link/util/Log.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <string_view>
#include <vector>

#define FUZZ_CHECK(condition)                                                                      \
    do {                                                                                           \
        if (!(condition)) {                                                                        \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition);    \
            std::abort();                                                                          \
        }                                                                                          \
    } while (0)

namespace kuldar::fuzz {

// Drops every line the link core, the platform and the firmware engine log, and has the link
// core not even format them: most inputs make several, and a line written to standard error
// costs more than the parse it reports. Once per process; call it from every target's input.
inline void silenceLogs()
{
    static const bool silenced = [] {
        SystemLog::setWriter([](SystemLog::Level, std::string_view) {});
        Log_setEnabled(false);
        return true;
    }();
    (void)silenced;
}

enum : uint8_t { kData = 'D', kFailed = 'F', kError = 'E' };

// How the event log writes each event: what a codec must raise can be written the same way
// without a reference codec.
inline void appendEvent(std::vector<uint8_t>& bytes, const DataParsedEventArgs& a)
{
    bytes.insert(bytes.end(), {kData, static_cast<uint8_t>(a.apiVersion), static_cast<uint8_t>(a.flags), a.targetId,
                               a.sourceId, a.deviceId, a.commandId, a.sequence,
                               static_cast<uint8_t>(a.data.size() >> 8), static_cast<uint8_t>(a.data.size())});
    bytes.insert(bytes.end(), a.data.begin(), a.data.end());
}

inline void appendEvent(std::vector<uint8_t>& bytes, const APICommandFailedEventArgs& a)
{
    bytes.insert(bytes.end(), {kFailed, a.deviceId, a.commandId, a.errorCode, a.sourceId});
}

// The invariants a target holds every event of one codec to; a check left out holds nothing.
struct EventChecks {
    void (*data)(const DataParsedEventArgs&, std::size_t inputSize) = nullptr;
    void (*failed)(const APICommandFailedEventArgs&) = nullptr;
    void (*error)(const ProtocolErrorOccurredEventArgs&) = nullptr;
    std::size_t inputSize = 0;
};

// A fresh codec with every event it raises checked and flattened in order into `bytes`. One
// subscription per event, never taken back: the codec is the last member, so it goes first and
// takes the subscriptions with it (subscribing and unsubscribing cost an input more than a
// short parse).
template <typename Codec>
class LoggedCodec {
public:
    explicit LoggedCodec(const EventChecks& checks = {}) : checks_(checks)
    {
        (void)codec.DataParsed.subscribe([this](ApiProcessor&, const DataParsedEventArgs& a) {
            if (checks_.data) checks_.data(a, checks_.inputSize);
            appendEvent(bytes, a);
        });
        (void)codec.APICommandFailed.subscribe([this](ApiProcessor&, const APICommandFailedEventArgs& a) {
            if (checks_.failed) checks_.failed(a);
            appendEvent(bytes, a);
        });
        (void)codec.ProtocolErrorOccurred.subscribe([this](ApiProcessor&, const ProtocolErrorOccurredEventArgs& a) {
            if (checks_.error) checks_.error(a);
            bytes.insert(bytes.end(), {kError, static_cast<uint8_t>(a.apiVersion), static_cast<uint8_t>(a.errorCode)});
        });
    }
    LoggedCodec(const LoggedCodec&) = delete;
    LoggedCodec& operator=(const LoggedCodec&) = delete;

    std::vector<uint8_t> bytes;

private:
    EventChecks checks_;

public:
    Codec codec;
};

// Feeds the input in pieces of 1 to 8 bytes, the sizes taken from the input itself, so that a
// frame split anywhere must parse as it does in one piece.
inline void feedInPieces(ApiProcessor& codec, const std::vector<uint8_t>& input)
{
    // One buffer for every piece: an allocation per piece would cost more than parsing it.
    std::vector<uint8_t> piece;
    piece.reserve(8);
    std::size_t at = 0;
    while (at < input.size()) {
        const std::size_t size = std::min<std::size_t>(input.size() - at, (input[at] & 7) + 1);
        piece.assign(input.begin() + static_cast<std::ptrdiff_t>(at), input.begin() + static_cast<std::ptrdiff_t>(at + size));
        codec.feed(piece);
        at += size;
    }
}

}  // namespace kuldar::fuzz
