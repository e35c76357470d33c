/*
 * Turns what a codec reports into text lines that tests compare with expected strings. The
 * recorder subscribes to three codec events when it is built and appends one line per event to a
 * single list, so the list also shows the order between different kinds of event. The two hex
 * helpers convert between spaced hex text and raw bytes, for test input and for the payload part
 * of a line.
 */
#pragma once

#include "link/protocol/ApiProcessor.h"
#include "link/util/Hex.h"

#include <cstdio>
#include <string>
#include <vector>

namespace kuldar::test {

// "8D 0A D8" -> bytes.
inline std::vector<uint8_t> bytes(const std::string& text)
{
    return text.empty() ? std::vector<uint8_t>{} : hexToBytes(' ', text);
}

// Spaces replace the dashes from bytesToHex, so the result has the form bytes() reads.
inline std::string hex(const std::vector<uint8_t>& data)
{
    std::string text = bytesToHex(data);
    for (char& c : text) {
        c = c == '-' ? ' ' : c;
    }
    return text;
}

// Keeps a readable line per codec event, in order, e.g.
// "data v2 f0A tFF sFF d13 c0D q05 [01 AB]", "failed d02 c30 e05 sFF", "error v2 c1".
class CodecRecorder {
public:
    // The destructor unsubscribes through the stored reference, so the codec must outlive the
    // recorder.
    explicit CodecRecorder(ApiProcessor& codec) : codec_(codec)
    {
        codec.DataParsed.subscribe(this, &CodecRecorder::onData);
        codec.APICommandFailed.subscribe(this, &CodecRecorder::onFailed);
        codec.ProtocolErrorOccurred.subscribe(this, &CodecRecorder::onError);
    }
    ~CodecRecorder()
    {
        codec_.DataParsed.unsubscribe(this, &CodecRecorder::onData);
        codec_.APICommandFailed.unsubscribe(this, &CodecRecorder::onFailed);
        codec_.ProtocolErrorOccurred.unsubscribe(this, &CodecRecorder::onError);
    }
    // The subscriptions are bound to this object's address, which a copy would not share.
    CodecRecorder(const CodecRecorder&) = delete;
    CodecRecorder& operator=(const CodecRecorder&) = delete;

    std::vector<std::string> events;

private:
    void onData(ApiProcessor&, const DataParsedEventArgs& a)
    {
        char head[64];
        std::snprintf(head, sizeof head, "data v%u f%02X t%02X s%02X d%02X c%02X q%02X [", a.apiVersion,
                      a.flags, a.targetId, a.sourceId, a.deviceId, a.commandId, a.sequence);
        // The payload is appended outside the fixed buffer, so a long one is not cut; no data
        // gives "[]".
        events.push_back(head + hex(a.data) + "]");
    }
    void onFailed(ApiProcessor&, const APICommandFailedEventArgs& a)
    {
        char line[64];
        std::snprintf(line, sizeof line, "failed d%02X c%02X e%02X s%02X", a.deviceId, a.commandId,
                      a.errorCode, a.sourceId);
        events.emplace_back(line);
    }
    void onError(ApiProcessor&, const ProtocolErrorOccurredEventArgs& a)
    {
        events.push_back("error v" + std::to_string(a.apiVersion) + " c" + std::to_string(a.errorCode));
    }

    ApiProcessor& codec_;
};

}  // namespace kuldar::test
