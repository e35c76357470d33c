/*
 * Reverses, reads and writes numbers byte by byte, using shifts on unsigned bit patterns instead
 * of looking at memory, so the results do not depend on the host's byte order. Three templates do
 * the work, and the public methods only choose the element type. Reading and packing mirror each
 * other: packing an array and reading it back as the same type restores its elements.
 */
#include "sdk/core/KDRUtilities.h"

#include <bit>
#include <type_traits>

namespace {

// The unsigned integer that holds an element's bits. Widths other than 2 and 4 get 64 bits, and
// bit_cast demands equal sizes, so an element type that is not 2, 4 or 8 bytes wide does not
// compile.
template <std::size_t Width>
using RawBits = std::conditional_t<Width == 2, uint16_t,
                                   std::conditional_t<Width == 4, uint32_t, uint64_t>>;

// Moves bytes from the low end of bits to the low end of swapped, so the first byte taken ends up
// highest: 0x1234 gives 0x34, then 0x3412.
template <class T>
T reversed(T value)
{
    auto bits = std::bit_cast<RawBits<sizeof(T)>>(value);
    RawBits<sizeof(T)> swapped = 0;
    for (std::size_t i = 0; i < sizeof(T); ++i) {
        // 16-bit operands are widened to int by the shift; the cast brings the result back to the
        // element's width.
        swapped = static_cast<RawBits<sizeof(T)>>((swapped << 8) | (bits & 0xFF));
        bits = static_cast<RawBits<sizeof(T)>>(bits >> 8);
    }
    return std::bit_cast<T>(swapped);
}

template <class T>
std::vector<T> readBigEndian(const KDRUtilities::Bytes& data)
{
    std::vector<T> values;
    values.reserve(data.size() / sizeof(T));
    // The bound checks the end of the element, so an incomplete one is never touched. As int16_t,
    // the bytes 01 02 FF FE 07 give 258 and -2, and 07 is left over.
    for (std::size_t offset = 0; offset + sizeof(T) <= data.size(); offset += sizeof(T)) {
        RawBits<sizeof(T)> bits = 0;
        for (std::size_t i = 0; i < sizeof(T); ++i) {
            bits = static_cast<RawBits<sizeof(T)>>((bits << 8) | data[offset + i]);
        }
        // The sign appears only here, when the finished pattern is reinterpreted; accumulating in
        // an unsigned type avoids shifting negative numbers.
        values.push_back(std::bit_cast<T>(bits));
    }
    return values;
}

template <class T>
KDRUtilities::Bytes packBigEndian(const std::vector<T>& values)
{
    KDRUtilities::Bytes data;
    data.reserve(values.size() * sizeof(T));
    for (const T value : values) {
        const auto bits = std::bit_cast<RawBits<sizeof(T)>>(value);
        // Starts at the most significant byte. The test comes before the decrement, so the
        // unsigned index stops after 0 instead of wrapping round. 258 as uint16_t is written as 01
        // 02.
        for (std::size_t i = sizeof(T); i-- > 0;) {
            data.push_back(static_cast<uint8_t>(bits >> (8 * i)));
        }
    }
    return data;
}

}  // namespace

int16_t KDRUtilities::swapint16_t(int16_t value) { return reversed(value); }
uint16_t KDRUtilities::swapuint16_t(uint16_t value) { return reversed(value); }
int32_t KDRUtilities::swapint32_t(int32_t value) { return reversed(value); }
uint32_t KDRUtilities::swapuint32_t(uint32_t value) { return reversed(value); }
int64_t KDRUtilities::swapint64_t(int64_t value) { return reversed(value); }
uint64_t KDRUtilities::swapuint64_t(uint64_t value) { return reversed(value); }
// Reversing twice restores the bits, so the forward and the _reverse versions are the same
// operation. A swapped float is only a carrier for bytes, not a number to calculate with: 1.0f,
// 0x3F800000, becomes 0x0000803F.
float KDRUtilities::swapfloat(float value) { return reversed(value); }
float KDRUtilities::swapfloat_reverse(float value) { return reversed(value); }
double KDRUtilities::swapdouble(double value) { return reversed(value); }
double KDRUtilities::swapdouble_reverse(double value) { return reversed(value); }

std::vector<int16_t> KDRUtilities::convertDataToint16_tArray(const Bytes& data)
{
    return readBigEndian<int16_t>(data);
}

std::vector<uint16_t> KDRUtilities::convertDataTouint16_tArray(const Bytes& data)
{
    return readBigEndian<uint16_t>(data);
}

std::vector<int32_t> KDRUtilities::convertDataToint32_tArray(const Bytes& data)
{
    return readBigEndian<int32_t>(data);
}

std::vector<uint32_t> KDRUtilities::convertDataTouint32_tArray(const Bytes& data)
{
    return readBigEndian<uint32_t>(data);
}

std::vector<int64_t> KDRUtilities::convertDataToint64_tArray(const Bytes& data)
{
    return readBigEndian<int64_t>(data);
}

std::vector<uint64_t> KDRUtilities::convertDataTouint64_tArray(const Bytes& data)
{
    return readBigEndian<uint64_t>(data);
}

// The bytes are taken as an IEEE bit pattern, not as an integer to convert: 3F 80 00 00 gives
// 1.0f.
std::vector<float> KDRUtilities::convertDataTofloatArray(const Bytes& data)
{
    return readBigEndian<float>(data);
}

std::vector<double> KDRUtilities::convertDataTodoubleArray(const Bytes& data)
{
    return readBigEndian<double>(data);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeint16_t(const std::vector<int16_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeuint16_t(const std::vector<uint16_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeint32_t(const std::vector<int32_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeuint32_t(const std::vector<uint32_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeint64_t(const std::vector<int64_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizeuint64_t(const std::vector<uint64_t>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizefloat(const std::vector<float>& values)
{
    return packBigEndian(values);
}

KDRUtilities::Bytes
KDRUtilities::arrayToPackedDataWithSizedouble(const std::vector<double>& values)
{
    return packBigEndian(values);
}
