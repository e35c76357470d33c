#pragma once

// Hexadecimal text of bytes: upper-case byte pairs joined by "-".
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// Each byte as two upper-case hexadecimal digits, high nibble first, bytes separated by "-"
// (no separator after the last). No bytes (or a null pointer) give empty text.
std::string bytesToHex(const uint8_t* bytes, std::size_t length);
std::string bytesToHex(const std::vector<uint8_t>& bytes);

// The byte's two upper-case hexadecimal digits ("0A" for 10).
std::string byteToHex(uint8_t byte);

// Splits the text at the separator (see split) and converts each piece as a base-16 number
// (leading blanks and "0x" accepted, stops at the first other character; an empty or
// unconvertible piece gives 0), keeping the low 8 bits.
std::vector<uint8_t> hexToBytes(char separator, const std::string& text);

}  // namespace kuldar
