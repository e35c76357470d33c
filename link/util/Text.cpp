/*
 * Cuts a string at a separator, or bytes into blocks of equal size. Both return copies in input
 * order, so the results do not depend on the input's lifetime.
 */
#include "link/util/Text.h"

#include <algorithm>
#include <utility>

namespace kuldar {

std::vector<std::string> split(const std::string& text, char separator)
{
    std::vector<std::string> pieces;
    std::size_t start = 0;
    while (start < text.size()) {
        const std::size_t at = text.find(separator, start);
        if (at == std::string::npos) {
            pieces.push_back(text.substr(start));
            break;
        }
        // "a,,b," gives "a", "" and "b": after the last comma start equals the size and the loop
        // ends.
        pieces.push_back(text.substr(start, at - start));
        start = at + 1;
    }
    return pieces;
}

std::vector<std::vector<uint8_t>> chunk(const std::vector<uint8_t>& bytes, std::size_t pieceSize,
                                        uint8_t pad)
{
    std::vector<std::vector<uint8_t>> pieces;
    if (pieceSize == 0 || bytes.empty()) {
        return pieces;
    }
    // Rounds up: 5 bytes in pieces of 2 give (5 + 1) / 2 = 3.
    const std::size_t count = (bytes.size() + pieceSize - 1) / pieceSize;
    pieces.reserve(count);
    for (std::size_t i = 0; i < count; ++i) {
        const std::size_t begin = i * pieceSize;
        const std::size_t end = std::min(begin + pieceSize, bytes.size());
        std::vector<uint8_t> piece(bytes.begin() + static_cast<std::ptrdiff_t>(begin),
                                   bytes.begin() + static_cast<std::ptrdiff_t>(end));
        // Lengthens only a short last piece; the others already have this size.
        piece.resize(pieceSize, pad);
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

}  // namespace kuldar
