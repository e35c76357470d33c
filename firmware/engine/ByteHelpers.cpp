/*
 * Cuts, compares and prints byte sequences without changing the input or keeping state.
 */
#include "firmware/engine/ByteHelpers.h"

#include <algorithm>

namespace firmware_updater {

std::vector<Bytes> chunkBytes(const Bytes& bytes, std::size_t pieceSize)
{
    std::vector<Bytes> pieces;
    if (bytes.empty()) {
        return pieces;
    }
    // A step of 0 would never advance the loop below.
    if (pieceSize == 0) {
        pieces.push_back(bytes);
        return pieces;
    }
    // Ten bytes with pieceSize 4 give pieces of 4, 4 and 2, the min keeping the last end within
    // the input.
    for (std::size_t at = 0; at < bytes.size(); at += pieceSize) {
        const std::size_t end = std::min(bytes.size(), at + pieceSize);
        pieces.emplace_back(bytes.begin() + static_cast<std::ptrdiff_t>(at),
                            bytes.begin() + static_cast<std::ptrdiff_t>(end));
    }
    return pieces;
}

bool bytesEqual(const Bytes& a, const Bytes& b)
{
    return a == b;
}

std::string bytesToDecimal(const Bytes& bytes)
{
    std::string text;
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        if (i != 0) {
            text += '-';
        }
        text += std::to_string(bytes[i]);
    }
    return text;
}

}  // namespace firmware_updater
