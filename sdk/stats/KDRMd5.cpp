/*
 * Computes MD5 over a whole message held in memory. digest pads a copy to full 64-byte blocks,
 * feeds them in order to processBlock, which updates four state words, and then writes those words
 * out as bytes. hexDigest formats that result as text.
 */
#include "sdk/stats/KDRMd5.h"

#include <cstdio>
#include <vector>

namespace {

// One addend for each of the 64 steps, indexed by the step number.
constexpr std::array<uint32_t, 64> kSines{
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee, 0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be, 0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa, 0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed, 0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c, 0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05, 0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039, 0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1, 0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391};

// Four shifts for each round, used in turn: step 21 is in round 1 with 21 % 4 = 1, so it takes
// entry 5, a shift by 9.
constexpr std::array<uint32_t, 16> kShifts{7, 12, 17, 22, 5, 9, 14, 20, 4, 11, 16, 23, 6, 10, 15, 21};

uint32_t rotateLeft(uint32_t value, uint32_t count)
{
    // The count must lie between 1 and 31, since shifting a 32-bit value by 32 is undefined. The
    // shifts in kShifts run from 4 to 23.
    return (value << count) | (value >> (32 - count));
}

void processBlock(const uint8_t* block, std::array<uint32_t, 4>& state)
{
    uint32_t words[16];
    for (int i = 0; i < 16; ++i) {
        // Assembles the words low byte first, whatever the byte order of the machine. Widening
        // before the shift keeps the top byte out of a signed int's sign bit.
        words[i] = uint32_t(block[i * 4]) | uint32_t(block[i * 4 + 1]) << 8 | uint32_t(block[i * 4 + 2]) << 16 |
                   uint32_t(block[i * 4 + 3]) << 24;
    }
    uint32_t a = state[0], b = state[1], c = state[2], d = state[3];
    for (uint32_t i = 0; i < 64; ++i) {
        uint32_t f = 0;
        uint32_t g = 0;
        const uint32_t round = i / 16;
        if (round == 0) {
            f = (b & c) | (~b & d);
            g = i;
        } else if (round == 1) {
            f = (d & b) | (~d & c);
            // Each round visits the 16 words in a different order: step 21 reads word (5 * 21 + 1)
            // % 16 = 10.
            g = (5 * i + 1) % 16;
        } else if (round == 2) {
            f = b ^ c ^ d;
            g = (3 * i + 5) % 16;
        } else {
            f = c ^ (b | ~d);
            g = (7 * i) % 16;
        }
        // Must be computed before the four variables move along, as it needs the old a. Unsigned
        // overflow wraps, as the algorithm requires.
        const uint32_t rotated = rotateLeft(a + f + kSines[i] + words[g], kShifts[round * 4 + i % 4]);
        a = d;
        d = c;
        c = b;
        b = b + rotated;
    }
    // Adding to the previous state chains the blocks, so they must be processed in message order.
    state[0] += a;
    state[1] += b;
    state[2] += c;
    state[3] += d;
}

}  // namespace

std::array<uint8_t, 16> KDRMd5::digest(std::string_view bytes)
{
    std::vector<uint8_t> message(bytes.begin(), bytes.end());
    // Taken before padding, because the length appended below is that of the original message in
    // bits.
    const uint64_t bitLength = uint64_t(bytes.size()) * 8;
    message.push_back(0x80);
    // Leaves 8 bytes of the last block for the length. A 56-byte message grows to 57 with the
    // marker, is filled to 120 and ends at 128, two blocks; an empty one fills a single block.
    while (message.size() % 64 != 56) {
        message.push_back(0);
    }
    for (int i = 0; i < 8; ++i) {
        message.push_back(static_cast<uint8_t>(bitLength >> (8 * i)));
    }
    std::array<uint32_t, 4> state{0x67452301, 0xefcdab89, 0x98badcfe, 0x10325476};
    for (std::size_t offset = 0; offset < message.size(); offset += 64) {
        processBlock(message.data() + offset, state);
    }
    std::array<uint8_t, 16> result{};
    for (int i = 0; i < 16; ++i) {
        // Writes each word low byte first, so 0x67452301 would give 01 23 45 67.
        result[i] = static_cast<uint8_t>(state[i / 4] >> (8 * (i % 4)));
    }
    return result;
}

std::string KDRMd5::hexDigest(std::string_view bytes)
{
    std::string text;
    char digits[3];
    for (const auto byte : digest(bytes)) {
        // Two digits and the terminating zero fill the buffer; the padding keeps a byte such as
        // 0x0a as "0a".
        std::snprintf(digits, sizeof digits, "%02x", byte);
        text += digits;
    }
    return text;
}
