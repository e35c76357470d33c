#pragma once

// CRC-32 as in zlib (ISO-HDLC): reflected polynomial 0xEDB88320, initial value and final
// exclusive or 0xFFFFFFFF.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace kuldar {

// 0 for no bytes (or a null pointer).
uint32_t crc32(const uint8_t* bytes, std::size_t length);
uint32_t crc32(const std::vector<uint8_t>& bytes);

}  // namespace kuldar
