/*
 * Appends request fields to bytes_ in call order until take() moves the buffer out. Integers and
 * floats funnel through bigEndian, signed and float values first becoming the unsigned number with
 * the same bits; text and byte lists are appended directly.
 */
#include "sdk/commands/core/KDRPayloadWriter.h"

#include <algorithm>
#include <bit>

void KDRPayloadWriter::bigEndian(uint64_t value, int width)
{
    // Starts at the top byte: for width 2 the shifts are 8 and 0, so 0x1234 becomes 12 34. The
    // cast keeps only the low byte of each shifted value, so u8(300) sends 2C.
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) {
        bytes_.push_back(static_cast<uint8_t>(value >> shift));
    }
}

KDRPayloadWriter& KDRPayloadWriter::u8(uint64_t value)
{
    bigEndian(value, 1);
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::i8(int8_t value)
{
    // Casting to eight bits first turns -1 into FF.
    return u8(static_cast<uint8_t>(value));
}

KDRPayloadWriter& KDRPayloadWriter::u16(uint16_t value)
{
    bigEndian(value, 2);
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::i16(int16_t value)
{
    return u16(static_cast<uint16_t>(value));
}

KDRPayloadWriter& KDRPayloadWriter::u32(uint32_t value)
{
    bigEndian(value, 4);
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::i32(int32_t value)
{
    return u32(static_cast<uint32_t>(value));
}

KDRPayloadWriter& KDRPayloadWriter::u64(uint64_t value)
{
    bigEndian(value, 8);
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::i64(int64_t value)
{
    return u64(static_cast<uint64_t>(value));
}

KDRPayloadWriter& KDRPayloadWriter::f32(float value)
{
    return u32(std::bit_cast<uint32_t>(value));
}

KDRPayloadWriter& KDRPayloadWriter::boolean(bool value)
{
    return u8(value ? 1 : 0);
}

KDRPayloadWriter& KDRPayloadWriter::text(const std::string& value)
{
    bytes_.insert(bytes_.end(), value.begin(), value.end());
    // The terminator lets a field follow the text. A 0 byte inside value is not escaped, so
    // KDRPayloadReader::text would stop there.
    bytes_.push_back(0);
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::u8s(const std::vector<uint8_t>& values, std::size_t maximum)
{
    // Without min, a maximum above the list's size would put the end iterator past the vector.
    const auto count = std::min(values.size(), maximum);
    bytes_.insert(bytes_.end(), values.begin(), values.begin() + static_cast<std::ptrdiff_t>(count));
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::u16s(const std::vector<uint16_t>& values, std::size_t maximum)
{
    const auto count = std::min(values.size(), maximum);
    for (std::size_t i = 0; i < count; ++i) {
        u16(values[i]);
    }
    return *this;
}

KDRPayloadWriter& KDRPayloadWriter::f32s(const std::vector<float>& values, std::size_t maximum)
{
    const auto count = std::min(values.size(), maximum);
    for (std::size_t i = 0; i < count; ++i) {
        f32(values[i]);
    }
    return *this;
}
