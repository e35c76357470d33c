/*
 * Computes the checksum bit by bit, with no lookup table.
 */
#include "link/util/Crc32.h"

namespace kuldar {

uint32_t crc32(const uint8_t* bytes, std::size_t length)
{
    // Matches the calculation itself: with no bytes, ~0xFFFFFFFF is 0.
    if (bytes == nullptr || length == 0) {
        return 0;
    }
    uint32_t crc = 0xFFFFFFFFu;
    for (std::size_t i = 0; i < length; ++i) {
        crc ^= bytes[i];
        for (int bit = 0; bit < 8; ++bit) {
            // The reflected form takes the lowest bit first, hence the right shift.
            crc = (crc & 1u) ? (crc >> 1) ^ 0xEDB88320u : crc >> 1;
        }
    }
    return ~crc;
}

uint32_t crc32(const std::vector<uint8_t>& bytes)
{
    return crc32(bytes.data(), bytes.size());
}

}  // namespace kuldar
