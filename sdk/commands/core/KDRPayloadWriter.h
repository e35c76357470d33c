#pragma once

#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>
#include <vector>

// Builds a request payload field by field, in argument order, every multi-byte field most
// significant byte first. Nothing is clamped or range-checked: a value wider than its wire field
// loses its high bits. Calls chain, so that a declaration row can spell the payload as
// `.u8(speed).u16(heading).u8(flags)`.
class KDRPayloadWriter {
public:
    using Bytes = std::vector<uint8_t>;
    static constexpr std::size_t unlimited = std::numeric_limits<std::size_t>::max();

    // The lowest byte, so that an enumeration or index declared 64 bits wide travels as one byte.
    KDRPayloadWriter& u8(uint64_t value);
    // Two's complement.
    KDRPayloadWriter& i8(int8_t value);
    KDRPayloadWriter& u16(uint16_t value);
    KDRPayloadWriter& i16(int16_t value);
    KDRPayloadWriter& u32(uint32_t value);
    KDRPayloadWriter& i32(int32_t value);
    KDRPayloadWriter& u64(uint64_t value);
    KDRPayloadWriter& i64(int64_t value);
    // The IEEE 754 single-precision bits.
    KDRPayloadWriter& f32(float value);
    KDRPayloadWriter& boolean(bool value);
    // The UTF-8 bytes and one 0 byte.
    KDRPayloadWriter& text(const std::string& value);
    // Lists carry no count: the first min(count, maximum) elements, each at its width.
    KDRPayloadWriter& u8s(const std::vector<uint8_t>& values, std::size_t maximum = unlimited);
    KDRPayloadWriter& u16s(const std::vector<uint16_t>& values, std::size_t maximum = unlimited);
    KDRPayloadWriter& f32s(const std::vector<float>& values, std::size_t maximum = unlimited);

    // The payload; a command without fields gives an empty one, which goes out as no payload.
    Bytes take() { return std::move(bytes_); }

private:
    void bigEndian(uint64_t value, int width);

    Bytes bytes_;
};
