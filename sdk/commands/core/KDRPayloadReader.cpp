/*
 * Decodes payload bytes into integers, floats, text and lists, with offset_ marking the next
 * unread byte. Fixed-width getters all end in bigEndian, which holds their one bounds check, while
 * text and the lists bound themselves and never set overran_. A caller can therefore read all its
 * fields first and ask overran() once afterwards.
 */
#include "sdk/commands/core/KDRPayloadReader.h"

#include <algorithm>
#include <bit>

namespace {

// Well-formed UTF-8: no overlong forms, no surrogates, nothing above U+10FFFF.
bool isUtf8(std::span<const uint8_t> bytes)
{
    std::size_t i = 0;
    while (i < bytes.size()) {
        const uint8_t lead = bytes[i];
        std::size_t length = 0;
        uint32_t codePoint = 0;
        if (lead < 0x80) {
            ++i;
            continue;
        }
        if ((lead & 0xE0) == 0xC0) {
            length = 2;
            codePoint = lead & 0x1F;
        } else if ((lead & 0xF0) == 0xE0) {
            length = 3;
            codePoint = lead & 0x0F;
        } else if ((lead & 0xF8) == 0xF0) {
            length = 4;
            codePoint = lead & 0x07;
        } else {
            return false;
        }
        // Must precede the continuation loop, which indexes up to i + length - 1. A sequence cut
        // off by the end is refused.
        if (bytes.size() - i < length) {
            return false;
        }
        for (std::size_t k = 1; k < length; ++k) {
            if ((bytes[i + k] & 0xC0) != 0x80) {
                return false;
            }
            // Each continuation byte adds six bits: E2 82 AC goes 0x2, 0x82, 0x20AC.
            codePoint = (codePoint << 6) | (bytes[i + k] & 0x3F);
        }
        // Indexed by sequence length. C0 80 decodes to 0, below the two-byte minimum 0x80, so it
        // is refused as overlong.
        static constexpr uint32_t smallest[] = {0, 0, 0x80, 0x800, 0x10000};
        if (codePoint < smallest[length] || codePoint > 0x10FFFF || (codePoint >= 0xD800 && codePoint <= 0xDFFF)) {
            return false;
        }
        i += length;
    }
    return true;
}

}  // namespace

uint64_t KDRPayloadReader::bigEndian(std::size_t width)
{
    if (remaining() < width) {
        overran_ = true;
        // Jumping to the end makes later fixed fields fail too. Otherwise a u16 failing on one
        // leftover byte would let a following u8 take that byte.
        offset_ = payload_.size();
        return 0;
    }
    uint64_t value = 0;
    for (std::size_t k = 0; k < width; ++k) {
        value = (value << 8) | payload_[offset_ + k];
    }
    offset_ += width;
    return value;
}

uint8_t KDRPayloadReader::u8()
{
    return static_cast<uint8_t>(bigEndian(1));
}

int8_t KDRPayloadReader::i8()
{
    return static_cast<int8_t>(u8());
}

uint16_t KDRPayloadReader::u16()
{
    return static_cast<uint16_t>(bigEndian(2));
}

int16_t KDRPayloadReader::i16()
{
    return static_cast<int16_t>(u16());
}

uint32_t KDRPayloadReader::u32()
{
    return static_cast<uint32_t>(bigEndian(4));
}

int32_t KDRPayloadReader::i32()
{
    return static_cast<int32_t>(u32());
}

uint64_t KDRPayloadReader::u64()
{
    return bigEndian(8);
}

int64_t KDRPayloadReader::i64()
{
    return static_cast<int64_t>(u64());
}

float KDRPayloadReader::f32()
{
    // Reinterprets the bits, so 3F 80 00 00 gives 1.0; a numeric cast would give 1065353216.
    return std::bit_cast<float>(u32());
}

bool KDRPayloadReader::boolean()
{
    return u8() != 0;
}

std::optional<std::string> KDRPayloadReader::text()
{
    const auto rest = payload_.subspan(offset_);
    const auto end = std::find(rest.begin(), rest.end(), uint8_t{0});
    const auto length = static_cast<std::size_t>(end - rest.begin());
    // Steps over the terminator if there is one; min keeps offset_ within the payload when there
    // is none. This happens before the UTF-8 check, so later fields stay aligned even after bad
    // text.
    offset_ += std::min(length + 1, rest.size());
    const auto bytes = rest.first(length);
    if (!isUtf8(bytes)) {
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

std::vector<float> KDRPayloadReader::f32s()
{
    std::vector<float> values;
    while (remaining() >= 4) {
        values.push_back(f32());
    }
    // Skips a partial element: with 10 bytes left, two floats are read and the last two bytes are
    // discarded without an overrun.
    offset_ = payload_.size();
    return values;
}

std::vector<uint16_t> KDRPayloadReader::u16s()
{
    std::vector<uint16_t> values;
    while (remaining() >= 2) {
        values.push_back(u16());
    }
    offset_ = payload_.size();
    return values;
}

std::vector<uint8_t> KDRPayloadReader::rest()
{
    std::vector<uint8_t> values(payload_.begin() + static_cast<std::ptrdiff_t>(offset_), payload_.end());
    offset_ = payload_.size();
    return values;
}
