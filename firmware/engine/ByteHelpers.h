#pragma once

// Byte sequences as the engine handles them: cut into pieces before they go over the air,
// compared with what a robot should answer, and written into log lines.
#include "link/util/Hex.h"

#include <cstdint>
#include <string>
#include <vector>

namespace firmware_updater {

using Bytes = std::vector<uint8_t>;

// Consecutive pieces of pieceSize bytes, the last one holding what remains; nothing is added, so
// the pieces joined give the input back. No bytes give no piece; pieceSize 0 gives the whole
// input as one piece.
std::vector<Bytes> chunkBytes(const Bytes& bytes, std::size_t pieceSize);

// Same length and the same byte at every position.
bool bytesEqual(const Bytes& a, const Bytes& b);

// "01-AB-10" and "1E": upper-case digits, bytes joined by "-".
using kuldar::bytesToHex;
using kuldar::byteToHex;

// Each byte in decimal, joined by "-": "1-171".
std::string bytesToDecimal(const Bytes& bytes);

}  // namespace firmware_updater
