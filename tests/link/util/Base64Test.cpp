#include "link/util/Base64.h"

#include <gtest/gtest.h>

namespace kuldar {
namespace {

using Bytes = std::vector<uint8_t>;

TEST(Base64Encode, GroupsAndPadding)
{
    EXPECT_EQ(base64Encode(Bytes{0x61, 0x62, 0x63}), "YWJj");
    EXPECT_EQ(base64Encode(Bytes{0x61}), "YQ==");
    EXPECT_EQ(base64Encode(Bytes{0x61, 0x62}), "YWI=");
    EXPECT_EQ(base64Encode(Bytes{}), "");
    EXPECT_EQ(base64Encode(nullptr, 3), "");
    EXPECT_EQ(base64Encode(Bytes{0xFB, 0xFF, 0xBF}), "+/+/");
}

TEST(Base64Encode, LineBreakAfterEvery64Characters)
{
    const Bytes bytes48(48, 0);
    EXPECT_EQ(base64Encode(bytes48), std::string(64, 'A') + "\r\n");

    const Bytes bytes49(49, 0);
    EXPECT_EQ(base64Encode(bytes49), std::string(64, 'A') + "\r\n" + "AA==");

    const Bytes bytes96(96, 0);
    EXPECT_EQ(base64Encode(bytes96),
              std::string(64, 'A') + "\r\n" + std::string(64, 'A') + "\r\n");
}

TEST(Base64Decode, Groups)
{
    EXPECT_EQ(base64Decode("YWJj"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(base64Decode("YQ=="), (Bytes{0x61}));
    EXPECT_EQ(base64Decode("YWI="), (Bytes{0x61, 0x62}));
    EXPECT_EQ(base64Decode("YWJjZGVm"), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
}

TEST(Base64Decode, ShortTextGivesNothing)
{
    EXPECT_TRUE(base64Decode("").empty());
    EXPECT_TRUE(base64Decode("YW").empty());
    EXPECT_TRUE(base64Decode("YWJ").empty());
}

TEST(Base64Decode, LineBreaks)
{
    EXPECT_EQ(base64Decode("YWJj\r\n"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(base64Decode("YWJj\r\n\r\n"), (Bytes{0x61, 0x62, 0x63}));
    EXPECT_EQ(base64Decode("YWJjZGVm\n\n\n\n"), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
    EXPECT_EQ(base64Decode("YWJj\r\nZGVm"), (Bytes{'a', 'b', 'c', 'd', 'e', 'f'}));
    // After the breaks three characters remain: the fourth counts as 64.
    EXPECT_EQ(base64Decode("YWJj\r\nZGV\r"), (Bytes{'a', 'b', 'c', 'd', 'e'}));
    // Two characters after the breaks are too few for a group: they are ignored, as at the end
    // of a text without breaks.
    EXPECT_EQ(base64Decode("YWJj\r\n\nZG"), (Bytes{0x61, 0x62, 0x63}));
}

TEST(Base64Decode, TrailingCharactersAndPadInside)
{
    // Fewer than four characters after the last whole group are ignored.
    EXPECT_EQ(base64Decode("YWJjZG"), (Bytes{0x61, 0x62, 0x63}));
    // "=" ends only the group it is in.
    EXPECT_EQ(base64Decode("YQ==YWJj"), (Bytes{0x61, 0x61, 0x62, 0x63}));
    // Characters outside the alphabet count as 64: the first byte is always produced.
    EXPECT_EQ(base64Decode("****"), (Bytes{static_cast<uint8_t>(64 * 4 + 64 / 16)}));
}

TEST(Base64, RoundTrip)
{
    Bytes bytes;
    for (int i = 0; i < 1000; ++i) {
        bytes.push_back(static_cast<uint8_t>(i * 7 + 3));
    }
    for (std::size_t length : {1u, 2u, 3u, 47u, 48u, 49u, 50u, 100u, 1000u}) {
        const Bytes part(bytes.begin(), bytes.begin() + static_cast<std::ptrdiff_t>(length));
        const std::string text = base64Encode(part);
        // A text that ends in a line break decodes without it.
        EXPECT_EQ(base64Decode(text), part) << length;
        // So does one saved to a file, which adds a line break of its own.
        EXPECT_EQ(base64Decode(text + "\r\n"), part) << length;
    }
}

}  // namespace
}  // namespace kuldar
