#pragma once

// Splitting and chunking.
#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// The pieces between separators, in order. Empty pieces between two separators and before a
// leading separator are included; the piece after the last separator only when it is not
// empty. Empty text gives an empty list.
std::vector<std::string> split(const std::string& text, char separator);

// Pieces of exactly pieceSize bytes, in order, the last one filled up with the pad byte.
// None when pieceSize is 0 or there are no bytes.
std::vector<std::vector<uint8_t>> chunk(const std::vector<uint8_t>& bytes, std::size_t pieceSize,
                                        uint8_t pad);

}  // namespace kuldar
