#include "link/util/Hex.h"

#include "link/util/Text.h"

#include <cstdlib>

namespace kuldar {

namespace {
constexpr char kDigits[] = "0123456789ABCDEF";
}

std::string bytesToHex(const uint8_t* bytes, std::size_t length)
{
    std::string text;
    if (bytes == nullptr || length == 0) {
        return text;
    }
    text.reserve(length * 3 - 1);
    for (std::size_t i = 0; i < length; ++i) {
        if (i != 0) {
            text.push_back('-');
        }
        text.push_back(kDigits[bytes[i] >> 4]);
        text.push_back(kDigits[bytes[i] & 0x0F]);
    }
    return text;
}

std::string bytesToHex(const std::vector<uint8_t>& bytes)
{
    return bytesToHex(bytes.data(), bytes.size());
}

std::string byteToHex(uint8_t byte)
{
    return std::string{kDigits[byte >> 4], kDigits[byte & 0x0F]};
}

std::vector<uint8_t> hexToBytes(char separator, const std::string& text)
{
    std::vector<uint8_t> bytes;
    for (const std::string& piece : split(text, separator)) {
        // strtoul with base 16 skips leading white space and accepts a leading "0x"; it
        // stops at the first other character and gives 0 when nothing converts.
        const unsigned long value = std::strtoul(piece.c_str(), nullptr, 16);
        bytes.push_back(static_cast<uint8_t>(value & 0xFF));
    }
    return bytes;
}

}  // namespace kuldar
