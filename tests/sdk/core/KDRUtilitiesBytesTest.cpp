/*
 * Pins the byte-level helpers of KDRUtilities with worked values: decoding of version, text,
 * temperature and name records, range scaling, and conversions between numbers and big-endian
 * bytes. Bad input is answered in different ways, by nullopt, zero, empty texts or a shorter
 * array, so callers need to know the signal of the function they use. The last tests tie readers
 * and packers together: what a packer writes, the reader of the same type must return unchanged.
 */
#include "sdk/core/KDRUtilities.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <limits>

namespace {

using Bytes = KDRUtilities::Bytes;
using U = KDRUtilities;

TEST(KDRUtilitiesBytes, VersionNibbles)
{
    EXPECT_EQ(U::byteToNibblesAndJoinForVersion(0x25), "2.5");
    // Each nibble is printed as a decimal number, so 0xAB gives 10 and 11, not letters.
    EXPECT_EQ(U::byteToNibblesAndJoinForVersion(0xAB), "10.11");
    EXPECT_EQ(U::byteToNibblesAndJoinForVersion(0x1C), "1.12");
    EXPECT_EQ(U::byteToNibblesAndJoinForVersion(0x00), "0.0");
}

TEST(KDRUtilitiesBytes, ReversedText)
{
    EXPECT_EQ(U::bytesToStringAndReversed(Bytes{'c', 'b', 'a'}), "abc");
    EXPECT_EQ(U::bytesToStringAndReversed(Bytes{}), "");
    // The bytes are reversed before the text is decoded, so a multi-byte character must arrive
    // backwards: A9 C3 becomes C3 A9, which is valid UTF-8, while C3 A9 becomes an invalid
    // sequence.
    EXPECT_EQ(U::bytesToStringAndReversed(Bytes{0xA9, 0xC3}), "\u00E9");
    EXPECT_EQ(U::bytesToStringAndReversed(Bytes{0xC3, 0xA9}), std::nullopt);
    EXPECT_EQ(U::bytesToStringAndReversed(Bytes{'a', 0xFF}), std::nullopt);
}

TEST(KDRUtilitiesBytes, FixedPointTemperature)
{
    EXPECT_FLOAT_EQ(U::bytesToFixedPoint16BitFloat(Bytes{0x03, 0x07}), 3.7f);
    EXPECT_FLOAT_EQ(U::bytesToFixedPoint16BitFloat(Bytes{0x1A, 0x05}), 26.5f);
    // The second byte counts tenths and isn't limited to 9: 255 + 255 / 10 = 280.5.
    EXPECT_FLOAT_EQ(U::bytesToFixedPoint16BitFloat(Bytes{0xFF, 0xFF}), 280.5f);
    // A wrong length gives 0.0, which a caller can't tell from a reading of zero.
    for (const Bytes& other : {Bytes{}, Bytes{3}, Bytes{3, 7, 1}}) {
        EXPECT_EQ(U::bytesToFixedPoint16BitFloat(other), 0.0f);
    }
}

// Builds a zero-filled record with two texts in it. Both must fit within size, since std::copy
// checks no bounds.
Bytes nameRecord(std::size_t size, const std::string& name, std::size_t addressAt,
                 const std::string& address)
{
    Bytes data(size, 0);
    std::copy(name.begin(), name.end(), data.begin());
    const auto at = data.begin() + static_cast<std::ptrdiff_t>(addressAt);
    std::copy(address.begin(), address.end(), at);
    return data;
}

TEST(KDRUtilitiesBytes, NameAndAddressRecords)
{
    std::string name = "old";
    std::string address = "old";
    U::parseName(name, address, nameRecord(64, "TX-12AB", 48, "AABBCCDDEEFF"));
    EXPECT_EQ(name, "TX-12AB");
    EXPECT_EQ(address, "AABBCCDDEEFF");

    // A name filling its whole field has no zero byte; the address field ends it.
    Bytes full = nameRecord(32, std::string(16, 'N'), 16, "001122334455");
    // The address starts at 16 and holds 12 characters, so index 28 is the first byte past it and
    // must not end up in the address.
    full[28] = 'X';
    U::parseName(name, address, full);
    EXPECT_EQ(name, std::string(16, 'N'));
    EXPECT_EQ(address, "001122334455");

    // These sizes match neither layout, 64 or 32 bytes, and must clear both outputs instead of
    // leaving the earlier values.
    for (const Bytes& other : {Bytes{}, Bytes(63, 'a'), Bytes(33, 'a')}) {
        U::parseName(name, address, other);
        EXPECT_EQ(name, "");
        EXPECT_EQ(address, "");
    }
}

TEST(KDRUtilitiesBytes, QuarterDegreesToWholeDegrees)
{
    using Values = std::vector<double>;
    // Only the first element is divided by 4, and the result is cut toward zero: -7 / 4 = -1.75
    // gives -1. The others pass through unchanged.
    EXPECT_EQ(U::bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(Values{-7, 5}),
              (Values{-1, 5}));
    EXPECT_EQ(U::bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(Values{103, 2.5}),
              (Values{25, 2.5}));
    EXPECT_EQ(U::bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(Values{7.9}),
              (Values{1}));
    EXPECT_EQ(U::bytesToArrayWhereFirstElementIsConvertedToPointTwoFiveCelcius(Values{}),
              Values{});
}

TEST(KDRUtilitiesBytes, NormalizeMapsOneRangeOntoAnother)
{
    EXPECT_DOUBLE_EQ(U::normalizeValue(5, 0, 10, 0, 100), 50);
    EXPECT_DOUBLE_EQ(U::normalizeValue(65535, 0, 65535, -2000, 2000), 2000);
    EXPECT_DOUBLE_EQ(U::normalizeValue(0, 0, 255, -1, 1), -1);
    // A source range of zero width divides by zero, so the result isn't finite; callers must rule
    // out equal bounds.
    EXPECT_FALSE(std::isfinite(U::normalizeValue(1, 3, 3, 0, 1)));
}

TEST(KDRUtilitiesByteOrder, SwapsReverseBytes)
{
    EXPECT_EQ(U::swapuint16_t(0x0102), 0x0201);
    // 0x00FF becomes 0xFF00, which is -256 as a signed value.
    EXPECT_EQ(U::swapint16_t(0x00FF), -256);
    EXPECT_EQ(U::swapuint32_t(0x01020304u), 0x04030201u);
    // The expected value is 0xFF000000 read as signed: -2147483648 + 2130706432 = -16777216.
    EXPECT_EQ(U::swapint32_t(0x000000FF), std::numeric_limits<int32_t>::min() + 0x7F000000);
    EXPECT_EQ(U::swapuint64_t(0x0102030405060708ull), 0x0807060504030201ull);
    EXPECT_EQ(U::swapint64_t(1), std::bit_cast<int64_t>(0x0100000000000000ull));
}

TEST(KDRUtilitiesByteOrder, FloatSwapsMoveRawBits)
{
    // 1.0f has the bits 0x3F800000, so its reversed form is 0x0000803F.
    EXPECT_EQ(U::swapfloat(std::bit_cast<float>(0x0000803Fu)), 1.0f);
    EXPECT_EQ(U::swapfloat_reverse(1.0f), std::bit_cast<float>(0x0000803Fu));
    EXPECT_EQ(U::swapdouble(std::bit_cast<double>(0x000000000000F03Full)), 1.0);
    EXPECT_EQ(U::swapdouble_reverse(1.0), std::bit_cast<double>(0x000000000000F03Full));
    // Swapped patterns may be NaNs; their bits must come through unchanged.
    const uint32_t nanPattern = 0x01A080FFu;
    // The bits are compared as integers because a NaN never equals itself, and 0xFF80A001 is one.
    EXPECT_EQ(std::bit_cast<uint32_t>(U::swapfloat(std::bit_cast<float>(nanPattern))),
              0xFF80A001u);
}

TEST(KDRUtilitiesByteOrder, ReadersTakeWholeBigEndianElements)
{
    // Leftover bytes that don't fill an element are dropped: 0x0102 is 258 and the 3 is ignored.
    EXPECT_EQ(U::convertDataTouint16_tArray(Bytes{1, 2, 3}), (std::vector<uint16_t>{258}));
    EXPECT_EQ(U::convertDataToint16_tArray(Bytes{0xFF, 0xFE, 0x7F, 0xFF}),
              (std::vector<int16_t>{-2, 32767}));
    EXPECT_EQ(U::convertDataTouint32_tArray(Bytes{0xFF, 0, 1, 0, 9, 9, 9}),
              (std::vector<uint32_t>{0xFF000100u}));
    EXPECT_EQ(U::convertDataToint32_tArray(Bytes{0xFF, 0xFF, 0xFF, 0xFE}),
              (std::vector<int32_t>{-2}));
    EXPECT_EQ(U::convertDataToint64_tArray(Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
              (std::vector<int64_t>{-1}));
    EXPECT_EQ(U::convertDataTouint64_tArray(Bytes{0x80, 0, 0, 0, 0, 0, 0, 1}),
              (std::vector<uint64_t>{0x8000000000000001ull}));
    EXPECT_EQ(U::convertDataTouint64_tArray(Bytes(7, 1)), std::vector<uint64_t>{});
    EXPECT_EQ(U::convertDataTofloatArray(Bytes{0x3F, 0x80, 0, 0, 0xC0, 0x20, 0, 0, 0x3F}),
              (std::vector<float>{1.0f, -2.5f}));
    EXPECT_EQ(U::convertDataTodoubleArray(Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}),
              (std::vector<double>{1.0}));
    EXPECT_EQ(U::convertDataToint16_tArray(Bytes{}), std::vector<int16_t>{});
}

TEST(KDRUtilitiesByteOrder, PackersWriteBigEndianAndReadBack)
{
    EXPECT_EQ(U::arrayToPackedDataWithSizeuint16_t({258, 1}), (Bytes{0x01, 0x02, 0x00, 0x01}));
    EXPECT_EQ(U::arrayToPackedDataWithSizeint16_t({-2}), (Bytes{0xFF, 0xFE}));
    EXPECT_EQ(U::arrayToPackedDataWithSizeuint32_t({0x01020304u}), (Bytes{1, 2, 3, 4}));
    EXPECT_EQ(U::arrayToPackedDataWithSizeint32_t({-2}), (Bytes{0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(U::arrayToPackedDataWithSizeint64_t({-2}),
              (Bytes{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFE}));
    EXPECT_EQ(U::arrayToPackedDataWithSizeuint64_t({0x0102030405060708ull}),
              (Bytes{1, 2, 3, 4, 5, 6, 7, 8}));
    EXPECT_EQ(U::arrayToPackedDataWithSizefloat({1.0f}), (Bytes{0x3F, 0x80, 0, 0}));
    EXPECT_EQ(U::arrayToPackedDataWithSizedouble({1.0}), (Bytes{0x3F, 0xF0, 0, 0, 0, 0, 0, 0}));
    EXPECT_EQ(U::arrayToPackedDataWithSizefloat({}), Bytes{});

    // Exact equality is right for these floats because packing moves their bits and rounds
    // nothing.
    const std::vector<float> floats{1.0f, -0.15625f, 3.4e38f};
    EXPECT_EQ(U::convertDataTofloatArray(U::arrayToPackedDataWithSizefloat(floats)), floats);
    const std::vector<double> doubles{1.0, -1e-300, 12345.678};
    EXPECT_EQ(U::convertDataTodoubleArray(U::arrayToPackedDataWithSizedouble(doubles)), doubles);
    const std::vector<int32_t> ints{std::numeric_limits<int32_t>::min(), -1, 0, 7};
    EXPECT_EQ(U::convertDataToint32_tArray(U::arrayToPackedDataWithSizeint32_t(ints)), ints);
}

}  // namespace
