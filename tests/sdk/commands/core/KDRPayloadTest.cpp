// Request payloads as the robot wants them, and response payloads read without ever passing
// their end.
#include "sdk/commands/core/KDRPayloadReader.h"
#include "sdk/commands/core/KDRPayloadWriter.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace kdr::test {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(KDRPayloadWriter, WritesEveryFieldBigEndianAtItsWidth)
{
    // Values too wide for their field keep their low bits: 0x1FF is written as FF. Negative ones
    // are in two's complement, so -90 in 16 bits is FF A6. The text is copied as its UTF-8 bytes
    // and closed with a zero byte.
    const Bytes payload = KDRPayloadWriter()
                              .u8(0x1FF)
                              .i8(-2)
                              .u16(0x0102)
                              .i16(-90)
                              .u32(0x01020304)
                              .i32(-1)
                              .u64(0x0102030405060708)
                              .f32(-90.0F)
                              .boolean(true)
                              .boolean(false)
                              .text("h\xC3\xA9")
                              .take();
    EXPECT_EQ(payload, (Bytes{0xFF, 0xFE, 0x01, 0x02, 0xFF, 0xA6, 0x01, 0x02, 0x03, 0x04, 0xFF, 0xFF, 0xFF, 0xFF,
                              0x01, 0x02, 0x03, 0x04, 0x05, 0x06, 0x07, 0x08, 0xC2, 0xB4, 0x00, 0x00, 0x01, 0x00,
                              0x68, 0xC3, 0xA9, 0x00}));
}

TEST(KDRPayloadWriter, ListsCarryNoCountAndStopAtTheirMaximum)
{
    // The second argument limits the elements, not the bytes: one of the two 16-bit values gives
    // 01 02.
    EXPECT_EQ(KDRPayloadWriter().u8s({1, 2, 3}, 2).u16s({0x0102, 0x0304}, 1).f32s({1.0F, 2.0F}, 1).take(),
              (Bytes{0x01, 0x02, 0x01, 0x02, 0x3F, 0x80, 0x00, 0x00}));
    EXPECT_EQ(KDRPayloadWriter().u8s({1, 2, 3}).f32s({}).take(), (Bytes{1, 2, 3}));
    EXPECT_TRUE(KDRPayloadWriter().take().empty());
}

TEST(KDRPayloadReader, AFieldPastTheEndReadsAsZeroAndMarksTheOverrun)
{
    const Bytes payload{0x01, 0x02, 0x03};
    KDRPayloadReader reader(payload);
    EXPECT_EQ(reader.u16(), 0x0102);
    EXPECT_FALSE(reader.overran());
    // One byte is left for a two-byte field. The result is 0, not a value built from the lone 03.
    EXPECT_EQ(reader.u16(), 0);
    EXPECT_TRUE(reader.overran());
    EXPECT_EQ(reader.u8(), 0);
    // The failed read also used up that last byte, which is why u8 just before gave 0 and not 3.
    EXPECT_EQ(reader.remaining(), 0U);
    // Does not depend on the reading position or on the overrun.
    EXPECT_EQ(reader.whole(), payload);
}

TEST(KDRPayloadReader, ListsRunToTheEndInWholeElements)
{
    const Bytes payload{0x3F, 0x80, 0x00, 0x00, 0xC0, 0x20, 0x00};
    KDRPayloadReader floats(payload);
    // Seven bytes hold one float; the three left over are skipped without counting as an overrun.
    EXPECT_EQ(floats.f32s(), (std::vector<float>{1.0F}));
    EXPECT_FALSE(floats.overran());
    KDRPayloadReader shorts(payload);
    EXPECT_EQ(shorts.i8(), 0x3F);
    // After the first byte, the remaining six pair up as 80 00, 00 C0 and 20 00.
    EXPECT_EQ(shorts.u16s(), (std::vector<uint16_t>{0x8000, 0x00C0, 0x2000}));
    KDRPayloadReader rest(payload);
    // Read only to move four bytes on.
    rest.u32();
    EXPECT_EQ(rest.rest(), (Bytes{0xC0, 0x20, 0x00}));
}

TEST(KDRPayloadReader, TextsEndAtTheirZeroByteOrTheEndAndMustBeUtf8)
{
    const Bytes payload{'o', 'k', 0x00, 0xED, 0xA0, 0x80, 0x00, 'e', 'n', 'd'};
    KDRPayloadReader reader(payload);
    EXPECT_EQ(reader.text(), "ok");
    EXPECT_EQ(reader.text(), std::nullopt);  // an encoded surrogate
    EXPECT_EQ(reader.text(), "end");
    // At the end of the payload a text is empty, not nullopt, and this is no overrun, unlike a
    // number there.
    EXPECT_EQ(reader.text(), "");
    EXPECT_FALSE(reader.overran());
    // E2 82 starts a three-byte character whose last byte is missing, so the whole text is
    // refused, the valid "a" included.
    const Bytes cut{'a', 0xE2, 0x82};
    EXPECT_EQ(KDRPayloadReader(cut).text(), std::nullopt);
}

}  // namespace
}  // namespace kdr::test
