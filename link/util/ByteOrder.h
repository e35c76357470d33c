#pragma once

// Byte-order conversion.
#include <cstdint>

namespace kuldar {

// Copies 4 bytes from source to destination in reverse order and returns 0 (source and
// destination may be the same 4 bytes). Returns -1 and copies nothing when either is null.
int32_t reverse32(void* destination, const void* source);

// The 32-bit float stored big-endian in the 4 bytes at the pointer (0 for a null pointer).
float floatFromBigEndian(const uint8_t* bytes);

}  // namespace kuldar
