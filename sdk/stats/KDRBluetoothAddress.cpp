/*
 * Accepts or refuses an address by its length and the kind of character at each position.
 */
#include "sdk/stats/KDRBluetoothAddress.h"

#include <cctype>

namespace {

bool isHex(char c)
{
    // isxdigit is undefined for negative values, which a plain char may hold.
    return std::isxdigit(static_cast<unsigned char>(c)) != 0;
}

}  // namespace

bool KDRBluetoothAddress::isValid(std::string_view text)
{
    if (text.size() == 12) {
        for (const char c : text) {
            if (!isHex(c)) return false;
        }
        return true;
    }
    if (text.size() != 17 || (text[2] != ':' && text[2] != '-')) {
        return false;
    }
    const char separator = text[2];
    for (std::size_t i = 0; i < text.size(); ++i) {
        // Positions 2, 5, 8, 11 and 14 must repeat the first separator, so a mix of ":" and "-"
        // fails.
        if (i % 3 == 2 ? text[i] != separator : !isHex(text[i])) return false;
    }
    return true;
}
