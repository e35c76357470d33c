#pragma once

// Base64 in both directions, with the standard alphabet and "=" padding.
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kuldar {

// Encodes the bytes; a carriage return and a line feed follow every 64 characters of full
// three-byte groups (also when no byte follows). No bytes give empty text; so does a lack of
// memory.
std::string base64Encode(const std::vector<uint8_t>& bytes);
std::string base64Encode(const uint8_t* bytes, std::size_t length);

// Decodes the text group by group (four characters each). Text of fewer than four characters
// gives no bytes. Line breaks are skipped only at the start of a group; when fewer than three
// characters remain after them, decoding ends with the bytes so far. Characters outside the alphabet and
// "=" count as 64 (no bits): the first byte of a group is always produced, the second only when
// the third character is in the alphabet, the third only when the third and fourth are.
// Trailing characters that do not fill a group of four are ignored.
std::vector<uint8_t> base64Decode(std::string_view text);

}  // namespace kuldar
