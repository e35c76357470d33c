/*
 * Reverses four bytes or reads them as a big-endian float, going through local copies so that
 * unaligned pointers work.
 */
#include "link/util/ByteOrder.h"

#include <cstring>

namespace kuldar {

int32_t reverse32(void* destination, const void* source)
{
    if (destination == nullptr || source == nullptr) {
        return -1;
    }
    // The copy lets source and destination be the same memory; otherwise the first writes would
    // destroy bytes still to be read.
    uint8_t bytes[4];
    std::memcpy(bytes, source, 4);
    auto* out = static_cast<uint8_t*>(destination);
    out[0] = bytes[3];
    out[1] = bytes[2];
    out[2] = bytes[1];
    out[3] = bytes[0];
    return 0;
}

float floatFromBigEndian(const uint8_t* bytes)
{
    if (bytes == nullptr) {
        return 0.0f;
    }
    // The shifts give the same bits on any host: 3F 80 00 00 becomes 0x3F800000, the float 1.0.
    const uint32_t bits = (uint32_t{bytes[0]} << 24) | (uint32_t{bytes[1]} << 16) |
                          (uint32_t{bytes[2]} << 8) | uint32_t{bytes[3]};
    float value;
    static_assert(sizeof value == sizeof bits);
    std::memcpy(&value, &bits, sizeof value);
    return value;
}

}  // namespace kuldar
