/*
 * Encodes text to Base64 and decodes it strictly, in a standard form and in one whose padding is
 * "|" instead of "=". The public methods deal with blank input, trimming and logging, and leave
 * the conversion to the two internal methods. Decoding goes group by group and then checks the
 * joined bytes as UTF-8, so a fault at either stage gives none.
 */
#include "sdk/core/KDRUtilities.h"

#include "sdk/core/KDRLogger.h"

#include <algorithm>
#include <string_view>

// The link core's Base64 helpers break lines and read anything; here the text must be exactly
// base64 (whole groups of four, padding only at the end) or decoding gives none.

namespace {

constexpr std::string_view alphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// The position in the alphabet is the six-bit value. Anything else gives -1, including "=", which
// is how padding in the wrong place gets rejected.
int sextet(char c)
{
    const std::size_t at = alphabet.find(c);
    return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

std::string shown(const KDRUtilities::Text& text)
{
    return text ? *text : std::string("(null)");
}

KDRLogger& utilitiesLog()
{
    return KDRLogger::loggerWithName("KDRUtilities");
}

std::string replaced(std::string text, char from, char to)
{
    std::replace(text.begin(), text.end(), from, to);
    return text;
}

// Decodes one group of four characters; false when the group is not base64. Padding is
// allowed only in the last group.
bool decodeGroup(std::string_view group, bool last, std::string& out)
{
    // Two padding characters leave one byte in the group, one leaves two, none leaves three.
    const std::size_t padding = group.ends_with("==") ? 2 : group.ends_with('=') ? 1 : 0;
    if (padding > 0 && !last) {
        return false;
    }
    uint32_t bits = 0;
    for (std::size_t i = 0; i < 4; ++i) {
        // Padding positions count as zero bits, which keeps the real bits at the top of the 24-bit
        // group.
        const int value = i < 4 - padding ? sextet(group[i]) : 0;
        if (value < 0) {
            return false;
        }
        bits = (bits << 6) | static_cast<uint32_t>(value);
    }
    for (std::size_t i = 0; i < 3 - padding; ++i) {
        out += static_cast<char>((bits >> (16 - 8 * i)) & 0xFF);
    }
    return true;
}

}  // namespace

std::string KDRUtilities::encodeBase64Internal(const std::string& text)
{
    std::string encoded;
    // Each started group of three bytes becomes four characters, so 4 bytes reserve (4 + 2) / 3 *
    // 4 = 8.
    encoded.reserve((text.size() + 2) / 3 * 4);
    for (std::size_t i = 0; i < text.size(); i += 3) {
        const std::size_t count = std::min<std::size_t>(3, text.size() - i);
        uint32_t bits = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            const auto byte = k < count ? static_cast<unsigned char>(text[i + k]) : 0u;
            bits = (bits << 8) | byte;
        }
        for (std::size_t k = 0; k < 4; ++k) {
            // A group of count bytes needs count + 1 characters, and "=" fills the rest. "Hi" has
            // count 2, so three characters and one "=" give "SGk=".
            encoded += k <= count ? alphabet[(bits >> (18 - 6 * k)) & 0x3F] : '=';
        }
    }
    return encoded;
}

KDRUtilities::Text KDRUtilities::decodeBase64Internal(const std::string& text)
{
    if (text.size() % 4 != 0) {
        return std::nullopt;
    }
    std::string decoded;
    decoded.reserve(text.size() / 4 * 3);
    const std::string_view view = text;
    for (std::size_t i = 0; i < view.size(); i += 4) {
        if (!decodeGroup(view.substr(i, 4), i + 4 == view.size(), decoded)) {
            return std::nullopt;
        }
    }
    // Checked on the whole result, because a multi-byte character may be split across two groups.
    if (!isValidUtf8(decoded)) {
        return std::nullopt;
    }
    return decoded;
}

std::string KDRUtilities::encodeBase64(const Text& text)
{
    // Only absent text or text made wholly of strippable white space stops here. A lone line break
    // is not stripped, so it is encoded, as "Cg==".
    if (isNillOrWhiteSpace(text)) {
        return "";
    }
    const std::string trimmed = *trim(text);
    std::string encoded = encodeBase64Internal(trimmed);
    utilitiesLog().logInfo("Encoded '" + trimmed + "' to '" + encoded + "'");
    return encoded;
}

KDRUtilities::Text KDRUtilities::decodeBase64(const Text& text)
{
    if (isNillOrWhiteSpace(text)) {
        // Blank input gives empty text rather than none, so that none is left to mean undecodable
        // input.
        return "";
    }
    Text decoded = decodeBase64Internal(*text);
    utilitiesLog().logInfo("Decoded '" + *text + "' to '" + shown(decoded) + "'");
    return decoded;
}

std::string KDRUtilities::encodeBase64MeskFriendly(const Text& text)
{
    if (isNillOrWhiteSpace(text)) {
        return "";
    }
    const std::string trimmed = *trim(text);
    // "|" is swapped in the plain text before encoding and "=" in the result after it. "Hi"
    // travels as "SGk|", and "a|b" comes back from decoding as "a?b".
    std::string encoded = replaced(encodeBase64Internal(replaced(trimmed, '|', '?')), '=', '|');
    utilitiesLog().logInfo("Encoded (mesk friendly) '" + trimmed + "' to '" + encoded + "'");
    return encoded;
}

KDRUtilities::Text KDRUtilities::decodeBase64MeskFriendly(const Text& text)
{
    if (isNillOrWhiteSpace(text)) {
        return "";
    }
    Text decoded = decodeBase64Internal(replaced(*text, '|', '='));
    utilitiesLog().logInfo("Decoded (mesk friendly) '" + *text + "' to '" + shown(decoded) + "'");
    return decoded;
}
