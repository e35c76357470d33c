#include "firmware/strategies/SectionImage.h"

#include <gtest/gtest.h>

#include <numeric>
#include <stdexcept>

namespace firmware_updater::test {
namespace {

// Version 0x0302; block 00..0F; section 1 at file 0, flash 0x00026000; section 2 at file
// `section2At`, flash 0x00060000.
Bytes metadata(uint32_t section2At, std::size_t size = SectionImage::metadataSize)
{
    Bytes bytes{0x02, 0x03};
    for (uint8_t i = 0; i < 16; ++i) bytes.push_back(i);
    for (uint32_t value : {0u, 0x00026000u, section2At, 0x00060000u}) {
        for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<uint8_t>(value >> (8 * i)));
    }
    bytes.resize(size, 0xEE);
    return bytes;
}

Bytes image(std::size_t size)
{
    Bytes bytes(size);
    std::iota(bytes.begin(), bytes.end(), uint8_t{1});
    return bytes;
}

TEST(SectionImageTest, ReadsTheMetadataFieldsLeastSignificantByteFirst)
{
    const SectionImage read(image(600), metadata(300, 40));  // bytes after the 34 are ignored
    EXPECT_EQ(read.version(), 0x0302);
    EXPECT_EQ(read.section1FileAddress(), 0u);
    EXPECT_EQ(read.section1FlashAddress(), 0x00026000u);
    EXPECT_EQ(read.section2FileAddress(), 300u);
    EXPECT_EQ(read.section2FlashAddress(), 0x00060000u);
}

// Downloaded files that cannot be read are refused before anything is sent.
TEST(SectionImageTest, ShortMetadataAndASection2BeyondTheImageAreRefused)
{
    EXPECT_THROW(SectionImage(image(600), metadata(300, 33)), std::invalid_argument);
    EXPECT_THROW(SectionImage(image(600), metadata(601)), std::invalid_argument);
    EXPECT_NO_THROW(SectionImage(image(600), metadata(600)));
}

// Each group of four bytes reversed, every byte combined with the key.
TEST(SectionImageTest, PreparePayloadIsTheProcessorThenTheBlockReversedByGroupsAndBound)
{
    const SectionImage read(image(600), metadata(300));
    EXPECT_EQ(read.preparePayload(2, 0x00),
              (Bytes{2, 3, 2, 1, 0, 7, 6, 5, 4, 11, 10, 9, 8, 15, 14, 13, 12}));
    EXPECT_EQ(read.preparePayload(1, 0xF0),
              (Bytes{1, 0xF3, 0xF2, 0xF1, 0xF0, 0xF7, 0xF6, 0xF5, 0xF4, 0xFB, 0xFA, 0xF9, 0xF8, 0xFF, 0xFE, 0xFD,
                     0xFC}));
}

// Section 1 of 256 x 2 + 1 bytes ends with a page of one byte 512 bytes after its flash address.
TEST(SectionImageTest, PagesCarryProcessorAddressAndBytes)
{
    const Bytes bytes = image(513 + 10);
    const SectionImage read(bytes, metadata(513));
    const auto section1 = read.pages(1, 1);
    ASSERT_EQ(section1.size(), 3u);
    EXPECT_EQ(section1[0].address, 0x00026000u);
    EXPECT_EQ(section1[2].address, 0x00026200u);
    EXPECT_EQ(section1[2].payload, (Bytes{1, 0x00, 0x02, 0x62, 0x00, bytes[512]}));
    EXPECT_EQ(section1[1].payload.size(), 5u + 256u);
    EXPECT_EQ(Bytes(section1[1].payload.begin() + 5, section1[1].payload.end()),
              Bytes(bytes.begin() + 256, bytes.begin() + 512));
    const auto section2 = read.pages(2, 1);
    ASSERT_EQ(section2.size(), 1u);
    Bytes expected{1, 0x00, 0x06, 0x00, 0x00};
    expected.insert(expected.end(), bytes.begin() + 513, bytes.end());
    EXPECT_EQ(section2[0].payload, expected);
}

// A section 2 at file address 0 leaves section 1 empty; pages of 0xFF bytes are pages too.
TEST(SectionImageTest, EmptySectionHasNoPagesAndBlankPagesAreKept)
{
    const SectionImage read(Bytes(512, 0xFF), metadata(0));
    EXPECT_TRUE(read.pages(1, 2).empty());
    const auto section2 = read.pages(2, 2);
    ASSERT_EQ(section2.size(), 2u);
    Bytes blank{2, 0x00, 0x06, 0x01, 0x00};
    blank.resize(5 + 256, 0xFF);
    EXPECT_EQ(section2[1].payload, blank);
}

}  // namespace
}  // namespace firmware_updater::test
