/*
 * Checks small byte and number helpers: a CRC-32, reversal of four bytes, reading a big-endian
 * float, and clamping to a range. The expected results are fixed numbers, so a change of bit
 * order, byte order or comparison order shows up at once.
 */
#include "link/util/ByteOrder.h"
#include "link/util/Clamp.h"
#include "link/util/Crc32.h"

#include <gtest/gtest.h>

#include <cstring>
#include <limits>
#include <string>

namespace kuldar {
namespace {

TEST(Crc32, CheckValueOfIsoHdlc)
{
    const std::string digits = "123456789";
    EXPECT_EQ(crc32(reinterpret_cast<const uint8_t*>(digits.data()), digits.size()),
              0xCBF43926u);
}

TEST(Crc32, KnownValues)
{
    EXPECT_EQ(crc32(nullptr, 0), 0u);
    EXPECT_EQ(crc32(std::vector<uint8_t>{}), 0u);
    // A lone zero byte does not give 0, because this CRC starts from all ones; leading zero bytes
    // therefore change the result.
    EXPECT_EQ(crc32(std::vector<uint8_t>{0x00}), 0xD202EF8Du);
    const std::string fox = "The quick brown fox jumps over the lazy dog";
    EXPECT_EQ(crc32(std::vector<uint8_t>(fox.begin(), fox.end())), 0x414FA339u);
}

TEST(ByteOrder, Reverse32)
{
    const uint8_t source[4] = {1, 2, 3, 4};
    uint8_t destination[4] = {};
    EXPECT_EQ(reverse32(destination, source), 0);
    EXPECT_EQ(destination[0], 4);
    EXPECT_EQ(destination[1], 3);
    EXPECT_EQ(destination[2], 2);
    EXPECT_EQ(destination[3], 1);

    uint8_t inPlace[4] = {0xA, 0xB, 0xC, 0xD};
    // Source and destination are the same array. Storing 0xD at index 0 before 0xA has been read
    // would lose 0xA, and index 3 would end up wrong.
    EXPECT_EQ(reverse32(inPlace, inPlace), 0);
    EXPECT_EQ(inPlace[0], 0xD);
    EXPECT_EQ(inPlace[3], 0xA);

    EXPECT_EQ(reverse32(nullptr, source), -1);
    EXPECT_EQ(reverse32(destination, nullptr), -1);
}

TEST(ByteOrder, FloatFromBigEndian)
{
    const uint8_t one[4] = {0x3F, 0x80, 0x00, 0x00};
    EXPECT_EQ(floatFromBigEndian(one), 1.0f);
    // 0xC0200000 has the sign bit set, an exponent of 128 - 127 = 1 and a fraction of 0.25, which
    // gives -(1.25 * 2) = -2.5.
    const uint8_t minusTwoAndAHalf[4] = {0xC0, 0x20, 0x00, 0x00};
    EXPECT_EQ(floatFromBigEndian(minusTwoAndAHalf), -2.5f);
    // Null yields 0, which a caller cannot tell from four zero bytes.
    EXPECT_EQ(floatFromBigEndian(nullptr), 0.0f);
}

TEST(Clamp, Int)
{
    EXPECT_EQ(clampInt(-5, 0, 10), 0);
    EXPECT_EQ(clampInt(5, 0, 10), 5);
    EXPECT_EQ(clampInt(15, 0, 10), 10);
    // Low wins over high when they are the wrong way round and the value is below low.
    EXPECT_EQ(clampInt(-1, 10, 0), 10);
    EXPECT_EQ(clampInt(5, 10, 0), 10);
    // 11 is not below the low bound of 10, so the high bound of 0 is tested next and wins.
    EXPECT_EQ(clampInt(11, 10, 0), 0);
}

TEST(Clamp, Float)
{
    EXPECT_EQ(clampFloat(-0.5f, 0.0f, 1.0f), 0.0f);
    EXPECT_EQ(clampFloat(0.25f, 0.0f, 1.0f), 0.25f);
    EXPECT_EQ(clampFloat(1.5f, 0.0f, 1.0f), 1.0f);
}

}  // namespace
}  // namespace kuldar
