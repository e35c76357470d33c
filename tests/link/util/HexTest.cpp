/*
 * Checks conversion between bytes and hexadecimal text. Writing gives two upper-case digits per
 * byte with dashes between them; reading splits at a separator chosen by the caller and is far
 * more lenient about what a piece looks like.
 */
#include "link/util/Hex.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

TEST(Hex, BytesToHexJoinsUpperCasePairsWithDashes)
{
    const uint8_t bytes[] = {0x0A, 0xFF, 0x00};
    EXPECT_EQ(bytesToHex(bytes, 3), "0A-FF-00");
    EXPECT_EQ(bytesToHex(std::vector<uint8_t>{0x07}), "07");
    EXPECT_EQ(bytesToHex(std::vector<uint8_t>{}), "");
    // A null pointer gives an empty text even though the length says 4.
    EXPECT_EQ(bytesToHex(nullptr, 4), "");
    EXPECT_EQ(bytesToHex(std::vector<uint8_t>{0xab, 0xcd}), "AB-CD");
}

TEST(Hex, ByteToHex)
{
    EXPECT_EQ(byteToHex(10), "0A");
    EXPECT_EQ(byteToHex(0), "00");
    EXPECT_EQ(byteToHex(0xF1), "F1");
}

TEST(Hex, HexToBytes)
{
    EXPECT_EQ(hexToBytes('-', "0A-FF-00"), (std::vector<uint8_t>{0x0A, 0xFF, 0x00}));
    // A piece may carry a 0x prefix, use lower case or have a single digit.
    EXPECT_EQ(hexToBytes(' ', "0x1f 2"), (std::vector<uint8_t>{0x1F, 0x02}));
    // Blanks before a piece, a trailing junk character, an empty and an unconvertible piece.
    EXPECT_EQ(hexToBytes(',', "  7,12z,,zz"), (std::vector<uint8_t>{0x07, 0x12, 0x00, 0x00}));
    // Only the low 8 bits are kept.
    EXPECT_EQ(hexToBytes('-', "1234"), (std::vector<uint8_t>{0x34}));
    EXPECT_TRUE(hexToBytes('-', "").empty());
    // A separator at the very end starts no further piece, while an empty piece between two
    // separators yields a 0 byte.
    EXPECT_EQ(hexToBytes('-', "AB-"), (std::vector<uint8_t>{0xAB}));
}

TEST(Hex, RoundTrip)
{
    // Covers each of the 256 byte values, including those that need a leading zero.
    std::vector<uint8_t> all;
    for (int i = 0; i < 256; ++i) {
        all.push_back(static_cast<uint8_t>(i));
    }
    EXPECT_EQ(hexToBytes('-', bytesToHex(all)), all);
}

}  // namespace
}  // namespace kuldar
