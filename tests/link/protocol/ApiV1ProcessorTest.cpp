#include "link/protocol/ApiV1Processor.h"
#include "tests/link/protocol/CodecRecorder.h"

#include <gtest/gtest.h>

#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace kuldar {
namespace {

using test::bytes;
using test::CodecRecorder;
using test::hex;
using Events = std::vector<std::string>;

// Appends the checksum of everything after the two start bytes.
std::string withChecksum(const std::string& frame)
{
    const auto b = bytes(frame);
    const auto sum = static_cast<uint8_t>(std::accumulate(b.begin() + 2, b.end(), 0));
    return frame + " " + hex({static_cast<uint8_t>(~sum)}) + " ";
}

class ApiV1ProcessorTest : public testing::Test {
protected:
    ApiV1ProcessorTest()
    {
        codec.encode(0x0A, 0x02, 0x30, 0x05, {}, 0xFF, 0xFF);
        codec.encode(0x0A, 0x13, 0x0D, 0x06, {}, 0xFF, 0xFF);
    }

    ApiV1Processor codec;
    CodecRecorder recorder{codec};
};

TEST_F(ApiV1ProcessorTest, EncodesCommandFrames)
{
    EXPECT_EQ(codec.apiVersion(), 1u);
    EXPECT_EQ(hex(codec.encode(0x0A, 0x00, 0x01, 0x05, {}, 0x11, 0x01)), "FF FF 00 01 05 01 F8");
    EXPECT_EQ(hex(codec.encode(0x3A, 0x02, 0x20, 0x07, {0xFF, 0x00, 0x80}, 0x12, 0x01)),
              "FF FF 02 20 07 04 FF 00 80 53");
}

// The length byte counts the checksum, so 254 data bytes is the most it can count. Longer data
// (a bootloader page) goes out whole behind a length byte of 0xFF, the checksum covering it all.
TEST_F(ApiV1ProcessorTest, LongCommandDataGoesOutWholeBehindLength255)
{
    for (const std::size_t size : {254u, 255u, 300u, 2049u}) {
        std::vector<uint8_t> data(size);
        std::iota(data.begin(), data.end(), uint8_t{1});
        const auto frame = codec.encode(0x0A, 0x01, 0x03, 0x09, data, 0xFF, 0xFF);
        ASSERT_EQ(frame.size(), size + 7) << size;
        EXPECT_EQ(frame[5], 0xFF) << size;
        EXPECT_TRUE(std::equal(data.begin(), data.end(), frame.begin() + 6)) << size;
        const auto sum = std::accumulate(frame.begin() + 2, frame.end(), 0);
        EXPECT_EQ(sum & 0xFF, 0xFF) << size;
    }
    // One byte less than the most it can count: the length byte still counts.
    EXPECT_EQ(codec.encode(0x0A, 0x01, 0x03, 0x09, std::vector<uint8_t>(253, 0x01), 0xFF, 0xFF)[5], 0xFE);
}

TEST(ApiV1Processor, ParsesResponsesOfPendingCommandsAndMessages)
{
    const std::string seq5 = withChecksum("FF FF 00 05 03 01 02");
    const std::string seq5Event = "data v1 f01 tFF sFF d02 c30 q05 [01 02]";
    const std::string seq6 = withChecksum("FF FF 00 06 01");
    const std::string seq6Event = "data v1 f01 tFF sFF d13 c0D q06 []";
    struct Case {
        std::string stream;
        Events events;
    };
    const Case cases[] = {
        {seq5 + seq6, {seq5Event, seq6Event}},
        // No pending command with that sequence; a response is taken only once.
        {withChecksum("FF FF 00 09 01") + seq5 + seq5, {seq5Event}},
        {withChecksum("FF FF 05 05 01") + seq5 + seq6, {"failed d02 c30 e05 sFF", seq6Event}},
        // Length 0 takes one byte, the checksum.
        {withChecksum("FF FF 00 05 00"), {"data v1 f01 tFF sFF d02 c30 q05 []"}},
        // A bad checksum drops the frame but keeps the command pending.
        {"FF FF 00 05 01 00 " + seq5, {seq5Event}},
        // A message is delivered whatever its checksum byte.
        {"FF FE 03 00 03 AA BB 00 " + withChecksum("FF FE 04 00 00"),
         {"data v1 f00 tFF sFF dFF c03 q00 [AA BB]", "data v1 f00 tFF sFF dFF c04 q00 []"}},
        // Stray bytes, and a first start byte without a second one, are skipped.
        {"12 34 FF 00 FF 12 FE " + seq6, {seq6Event}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stream);
        for (const bool oneByteAtATime : {false, true}) {
            ApiV1Processor fresh;
            CodecRecorder events(fresh);
            fresh.encode(0x0A, 0x02, 0x30, 0x05, {}, 0xFF, 0xFF);
            fresh.encode(0x0A, 0x13, 0x0D, 0x06, {}, 0xFF, 0xFF);
            if (oneByteAtATime) {
                for (const uint8_t b : bytes(c.stream)) {
                    fresh.feed({b});
                }
            } else {
                fresh.feed(bytes(c.stream));
            }
            EXPECT_EQ(events.events, c.events) << (oneByteAtATime ? "byte by byte" : "at once");
        }
    }
}

TEST_F(ApiV1ProcessorTest, ResponseGoesToTheLatestCommandOfItsSequence)
{
    codec.encode(0x0A, 0x02, 0x21, 0x05, {}, 0xFF, 0xFF);
    codec.feed(bytes(withChecksum("FF FF 00 05 01")));
    EXPECT_EQ(recorder.events, Events{"data v1 f01 tFF sFF d02 c21 q05 []"});
}

TEST_F(ApiV1ProcessorTest, LongMessage)
{
    std::vector<uint8_t> stream = {0xFF, 0xFE, 0x03, 0x01, 0x2D};  // 300 data bytes + checksum
    stream.resize(stream.size() + 300, 0x8D);
    stream.push_back(0x00);
    codec.feed(stream);
    ASSERT_EQ(recorder.events.size(), 1u);
    EXPECT_EQ(recorder.events[0].size(), std::string("data v1 f00 tFF sFF dFF c03 q00 []").size() + 300 * 3 - 1);
}

TEST(ApiV1Processor, CallableMayDestroyTheCodec)
{
    auto codec = std::make_unique<ApiV1Processor>();
    codec->encode(0x0A, 0x02, 0x30, 0x05, {}, 0xFF, 0xFF);
    int calls = 0;
    auto destroy = [&](ApiProcessor&, const auto&) {
        ++calls;
        codec.reset();
    };
    (void)codec->APICommandFailed.subscribe(destroy);
    (void)codec->DataParsed.subscribe(destroy);
    codec->feed(bytes(withChecksum("FF FF 01 05 01") + withChecksum("FF FE 03 00 01")));
    EXPECT_EQ(codec, nullptr);
    EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace kuldar
