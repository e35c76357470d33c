#include "link/protocol/ApiV21Processor.h"
#include "link/protocol/ApiV2Processor.h"
#include "tests/link/protocol/CodecRecorder.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using test::bytes;
using test::CodecRecorder;
using test::hex;
using Events = std::vector<std::string>;

std::unique_ptr<ApiProcessor> makeCodec(bool v21)
{
    if (v21) {
        return std::make_unique<ApiV21Processor>();
    }
    return std::make_unique<ApiV2Processor>();
}

TEST(ApiV2Processor, Versions)
{
    EXPECT_EQ(ApiV2Processor().apiVersion(), 2u);
    EXPECT_EQ(ApiV21Processor().apiVersion(), 3u);
}

// Each frame is encoded as given and parses back.
TEST(ApiV2Processor, EncodedFramesRoundTrip)
{
    struct Case {
        bool v21;
        uint8_t flags, target, source, device, command, sequence;
        std::string data, frame, decoded;
    };
    const Case cases[] = {
        {false, 0x0A, 0xFF, 0xFF, 0x13, 0x0D, 0x05, "", "8D 0A 13 0D 05 D0 D8",
         "data v2 f0A tFF sFF d13 c0D q05 []"},
        {true, 0x0A, 0x12, 0x01, 0x16, 0x07, 0x10, "", "8D 3A 12 01 16 07 10 85 D8",
         "data v2 f3A t02 s11 d16 c07 q10 []"},
        {false, 0x0A, 0xFF, 0xFF, 0x1A, 0x1C, 0x01, "D8", "8D 0A 1A 1C 01 AB 50 E6 D8",
         "data v2 f0A tFF sFF d1A c1C q01 [D8]"},
        {false, 0x0A, 0xFF, 0xFF, 0x1A, 0x1C, 0x02, "8D AB D8 05", "8D 0A 1A 1C 02 AB 05 AB 23 AB 50 05 A8 D8",
         "data v2 f0A tFF sFF d1A c1C q02 [8D AB D8 05]"},
        // The checksum is escaped like any other byte.
        {false, 0x0A, 0xFF, 0xFF, 0x13, 0x0D, 0x48, "", "8D 0A 13 0D 48 AB 05 D8",
         "data v2 f0A tFF sFF d13 c0D q48 []"},
        // Version 2.1 without addresses writes the version 2 frame.
        {true, 0x0A, 0xFF, 0xFF, 0x13, 0x0D, 0x05, "", "8D 0A 13 0D 05 D0 D8",
         "data v2 f0A tFF sFF d13 c0D q05 []"},
        // Version 2 writes no addresses, so it announces none.
        {false, 0x3A, 0x12, 0x01, 0x13, 0x0D, 0x05, "", "8D 0A 13 0D 05 D0 D8",
         "data v2 f0A tFF sFF d13 c0D q05 []"},
        // A target bit handed in writes the target byte even when it is 0xFF.
        {true, 0x1A, 0xFF, 0xFF, 0x13, 0x0D, 0x05, "", "8D 1A FF 13 0D 05 C1 D8",
         "data v2 f1A t0F sFF d13 c0D q05 []"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame);
        auto codec = makeCodec(c.v21);
        const auto frame = codec->encode(c.flags, c.device, c.command, c.sequence, bytes(c.data),
                                         c.target, c.source);
        EXPECT_EQ(hex(frame), c.frame);
        CodecRecorder recorder(*codec);
        codec->feed(frame);
        EXPECT_EQ(recorder.events, Events{c.decoded});
    }
}

class ApiV2Parser : public testing::TestWithParam<bool> {
protected:
    // Feeds the stream to a new codec all at once and byte by byte; both must see the same.
    void expectEvents(const std::string& stream, const Events& expected)
    {
        SCOPED_TRACE(stream);
        const auto input = bytes(stream);
        for (const bool oneByteAtATime : {false, true}) {
            auto codec = makeCodec(GetParam());
            CodecRecorder recorder(*codec);
            if (oneByteAtATime) {
                for (const uint8_t b : input) {
                    codec->feed({b});
                }
            } else {
                codec->feed(input);
            }
            EXPECT_EQ(recorder.events, expected) << (oneByteAtATime ? "byte by byte" : "at once");
        }
    }

    const std::string good = "8D 0A 13 0D 05 D0 D8 ";
    const std::string goodEvent = "data v2 f0A tFF sFF d13 c0D q05 []";
    const std::string badChecksum = "8D 0A 13 0D 05 D1 D8 ";
};

TEST_P(ApiV2Parser, ReportsFramingErrorsOnlyOnceAfterAGoodFrame)
{
    const std::string g = good;
    const std::string e = goodEvent;
    struct Case {
        std::string stream;
        Events events;
    };
    const Case cases[] = {
        // Nothing is reported before the first good frame.
        {"00 11 D8 AB " + badChecksum + "8D 0A D8 " + g, {e}},
        {g + badChecksum + badChecksum + g + badChecksum, {e, "error v2 c1", e, "error v2 c1"}},
        {g + "8D 0A AB 07 " + g, {e, "error v2 c0", e}},
        {g + "8D 0A AB AB " + g, {e, "error v2 c0", e}},
        // The start byte that ends a frame is lost with it; so is the frame it began.
        {g + "8D 0A 13 " + g + g, {e, "error v2 c3", e}},
        {g + "8D 0A D8 " + g, {e, "error v2 c2", e}},
        {g + "8D D8", {e, "error v2 c2"}},
        {g + "8D 03 13 0D 05 D7 D8", {e, "error v2 c4"}},
        {g + "00 " + g, {e, "error v2 c5", e}},
        {g + "D8 " + g, {e, "error v2 c5", e}},
    };
    for (const Case& c : cases) {
        expectEvents(c.stream, c.events);
    }
}

TEST_P(ApiV2Parser, DecodesResponsesAddressesAndMessages)
{
    struct Case {
        std::string stream;
        Events events;
    };
    const Case cases[] = {
        {"8D 09 13 0D 05 00 01 02 CE D8", {"data v2 f09 tFF sFF d13 c0D q05 [01 02]"}},
        {"8D 09 13 0D 05 07 CA D8", {"failed d13 c0D e07 sFF"}},
        {"8D 39 01 02 13 0D 05 07 97 D8", {"failed d13 c0D e07 s12"}},
        {"8D 38 11 01 18 02 FF 01 02 03 96 D8", {"data v2 f38 t01 s11 d18 c02 qFF [01 02 03]"}},
        // A response with no room for its code, and an addressed frame with no room for its
        // ids, are dropped; they passed the framing checks, so they arm reporting.
        {"8D 09 13 0D 05 D1 D8 00 " + good, {"error v2 c5", goodEvent}},
        {"8D 30 01 02 13 B9 D8 00 " + good, {"error v2 c5", goodEvent}},
    };
    for (const Case& c : cases) {
        expectEvents(c.stream, c.events);
    }
}

TEST_P(ApiV2Parser, OverlongFrameIsDroppedAsNoise)
{
    std::string stream = good + "8D ";
    for (std::size_t i = 0; i < ApiV2Processor::kMaxFrameSize + 10; ++i) {
        stream += "00 ";
    }
    expectEvents(stream + "D8 " + good, {goodEvent, "error v2 c5", goodEvent});
}

INSTANTIATE_TEST_SUITE_P(Codecs, ApiV2Parser, testing::Values(false, true),
                         [](const testing::TestParamInfo<bool>& info) { return info.param ? "V21" : "V2"; });

TEST(ApiV2Processor, CallableMayFeedTheCodecAgain)
{
    ApiV2Processor codec;
    CodecRecorder recorder(codec);
    bool fed = false;
    auto token = codec.DataParsed.subscribe([&](ApiProcessor& sender, const DataParsedEventArgs&) {
        if (!fed) {
            fed = true;
            sender.feed(bytes("8D 0A 13 0D 06 CF D8"));
        }
    });
    codec.feed(bytes("8D 0A 13 0D 05 D0 D8 8D 0A 13 0D 07 CE D8"));
    EXPECT_EQ(recorder.events, (Events{"data v2 f0A tFF sFF d13 c0D q05 []", "data v2 f0A tFF sFF d13 c0D q06 []",
                                       "data v2 f0A tFF sFF d13 c0D q07 []"}));
    codec.DataParsed.unsubscribe(token);
}

// A callable that destroys the codec stops the parse; the sanitizer build catches any touch.
TEST(ApiV2Processor, CallableMayDestroyTheCodec)
{
    auto codec = std::make_unique<ApiV2Processor>();
    int calls = 0;
    auto destroy = [&](ApiProcessor&, const auto&) {
        ++calls;
        codec.reset();
    };
    (void)codec->DataParsed.subscribe(destroy);
    (void)codec->APICommandFailed.subscribe(destroy);
    (void)codec->ProtocolErrorOccurred.subscribe(destroy);
    const auto stream = bytes("8D 0A 13 0D 05 D0 D8 8D 0A 13 0D 05 D0 D8");
    codec->feed(stream);
    EXPECT_EQ(codec, nullptr);
    EXPECT_EQ(calls, 1);

    codec = std::make_unique<ApiV2Processor>();
    (void)codec->ProtocolErrorOccurred.subscribe(destroy);
    codec->feed(bytes("8D 0A 13 0D 05 D0 D8 00 8D 0A 13 0D 05 D0 D8"));
    EXPECT_EQ(codec, nullptr);
    EXPECT_EQ(calls, 2);
}

}  // namespace
}  // namespace kuldar
