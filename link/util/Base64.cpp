/*
 * Converts between bytes and Base64 text. The encoder turns three bytes at a time into four
 * characters, breaks lines as it goes and pads what is left at the end. The decoder walks the text
 * in groups of four and lets the marker 64 from valueOf decide how many bytes a group yields, so
 * padding and foreign characters take the same path and no input is reported as an error.
 */
#include "link/util/Base64.h"

#include <exception>

namespace kuldar {

namespace {

constexpr char kAlphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
constexpr char kPad = '=';
constexpr std::size_t kGroupsPerLine = 16;

// The value of a character in the alphabet; 64 for "=" and everything else.
unsigned valueOf(char c)
{
    if (c >= 'A' && c <= 'Z') return static_cast<unsigned>(c - 'A');
    if (c >= 'a' && c <= 'z') return static_cast<unsigned>(c - 'a') + 26;
    if (c >= '0' && c <= '9') return static_cast<unsigned>(c - '0') + 52;
    if (c == '+') return 62;
    if (c == '/') return 63;
    // One above the highest real value, so the decoder needs only a "< 64" test.
    return 64;
}

bool isLineBreak(char c) { return c == '\r' || c == '\n'; }

}  // namespace

std::string base64Encode(const uint8_t* bytes, std::size_t length)
{
    if (bytes == nullptr || length == 0) {
        return {};
    }
    try {
        const std::size_t groups = length / 3;
        std::string text;
        // Room for the full groups, one padded group and the line breaks: 48 bytes are 16 groups
        // and reserve 17 * 4 + 2 = 70 characters.
        text.reserve((groups + 1) * 4 + (groups / kGroupsPerLine) * 2);
        std::size_t i = 0;
        for (std::size_t group = 1; group <= groups; ++group, i += 3) {
            const unsigned a = bytes[i];
            const unsigned b = bytes[i + 1];
            const unsigned c = bytes[i + 2];
            // The 24 bits are split into four sixes: 77, 97, 110 become 19, 22, 5, 46, which is
            // "TWFu".
            text.push_back(kAlphabet[a >> 2]);
            text.push_back(kAlphabet[((a & 0x03) << 4) | (b >> 4)]);
            text.push_back(kAlphabet[((b & 0x0F) << 2) | (c >> 6)]);
            text.push_back(kAlphabet[c & 0x3F]);
            if (group % kGroupsPerLine == 0) {
                text.append("\r\n");
            }
        }
        // i now stands on the first byte after the full groups, so 0, 1 or 2 bytes are left. A
        // single 77 becomes "TQ==".
        const std::size_t left = length - i;
        if (left == 1) {
            const unsigned a = bytes[i];
            text.push_back(kAlphabet[a >> 2]);
            text.push_back(kAlphabet[(a & 0x03) << 4]);
            text.push_back(kPad);
            text.push_back(kPad);
        } else if (left == 2) {
            const unsigned a = bytes[i];
            const unsigned b = bytes[i + 1];
            text.push_back(kAlphabet[a >> 2]);
            text.push_back(kAlphabet[((a & 0x03) << 4) | (b >> 4)]);
            text.push_back(kAlphabet[(b & 0x0F) << 2]);
            text.push_back(kPad);
        }
        return text;
    } catch (const std::exception&) {
        // A caller cannot tell this result from that of empty input.
        return {};
    }
}

std::string base64Encode(const std::vector<uint8_t>& bytes)
{
    return base64Encode(bytes.data(), bytes.size());
}

std::vector<uint8_t> base64Decode(std::string_view text)
{
    std::vector<uint8_t> bytes;
    const std::size_t length = text.size();
    if (length < 4) {
        return bytes;
    }
    // A character read past the end of the text counts as 64.
    auto at = [&](std::size_t index) { return index < length ? valueOf(text[index]) : 64u; };

    std::size_t pos = 0;
    for (;;) {
        // pos is inside the text here: the length check above covers the first round, and the
        // check at the loop's end covers later ones.
        if (isLineBreak(text[pos])) {
            while (pos < length && isLineBreak(text[pos])) {
                ++pos;
            }
            // Line breaks that end the text (an encoder's last CR LF, or a file's) end the
            // decoding; what was decoded before them stays.
            if (length - pos < 3) {
                break;
            }
        }
        // After skipped line breaks only three characters may remain; at then supplies 64 for the
        // fourth.
        const unsigned a = at(pos);
        const unsigned b = at(pos + 1);
        const unsigned c = at(pos + 2);
        const unsigned d = at(pos + 3);
        // The casts keep the low 8 bits. For "TWFu" the bytes are 19 * 4 + 1 = 77, 22 * 16 + 1 =
        // 353, kept as 97, and 5 * 64 + 46 = 366, kept as 110.
        bytes.push_back(static_cast<uint8_t>(a * 4 + b / 16));
        if (c < 64) {
            bytes.push_back(static_cast<uint8_t>(b * 16 + c / 4));
            if (d < 64) {
                bytes.push_back(static_cast<uint8_t>(c * 64 + d));
            }
        }
        // The next group only when at least four more characters follow this one.
        if (length - pos < 8) {
            // Eight means this group plus a full next one. Of ten characters without line breaks,
            // the last two are therefore dropped.
            break;
        }
        pos += 4;
    }
    return bytes;
}

}  // namespace kuldar
