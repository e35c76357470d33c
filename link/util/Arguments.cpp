/*
 * Picks values out of key=value text and matches names against tables. findArgument only locates a
 * value inside the caller's text; argumentU32 and argumentU8 build on it and convert a terminated
 * copy. parseNumbers works on its own and reads a plain run of numbers, while indexOfName leaves
 * the comparison of each entry to nameMatches.
 */
#include "link/util/Arguments.h"

#include <cstdlib>
#include <string>

namespace kuldar {

namespace {

bool isDigit(char c) { return c >= '0' && c <= '9'; }

// The text's length: textLength, or less when a terminating zero comes first.
int32_t boundedLength(const char* text, int32_t textLength)
{
    int32_t length = 0;
    while (length < textLength && text[length] != '\0') {
        ++length;
    }
    return length;
}

// Converts the value with the prefix rules of strtoul (base 0). The value is copied first: it
// is not terminated in the text.
unsigned long convert(const char* value, int32_t length)
{
    const std::string copy(value, static_cast<std::size_t>(length));
    return std::strtoul(copy.c_str(), nullptr, 0);
}

}  // namespace

int32_t findArgument(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                     const char** value)
{
    if (value == nullptr || key == nullptr || text == nullptr || textLength < 1 ||
        keyLength < 0) {
        return -1;
    }
    if (keyLength == 0) {
        const std::size_t ownLength = std::strlen(key);
        // A longer key would not fit the 32-bit length used from here on.
        if (ownLength > INT32_MAX) {
            return -1;
        }
        keyLength = static_cast<int32_t>(ownLength);
    }
    const int32_t length = boundedLength(text, textLength);
    // The condition keeps the position of the "=" inside the text, and so the compared key as
    // well. For the key "id" in "toyid=3;" the match is at 3, the "=" at 5 and the value at 6,
    // with length 1.
    for (int32_t at = 0; at + keyLength < length; ++at) {
        if (text[at + keyLength] != '=' ||
            std::memcmp(text + at, key, static_cast<std::size_t>(keyLength)) != 0) {
            continue;
        }
        const int32_t start = at + keyLength + 1;
        // The first match decides: when its value is missing or has no end, later occurrences are
        // not tried.
        if (start >= length) {
            return -1;
        }
        for (int32_t end = start; end < length; ++end) {
            if (text[end] == ';' || text[end] == ')') {
                *value = text + start;
                return end - start;
            }
        }
        return -1;
    }
    return -1;
}

int32_t argumentU32(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                    uint32_t* out)
{
    if (out == nullptr) {
        return -1;
    }
    const char* value = nullptr;
    const int32_t length = findArgument(key, keyLength, text, textLength, &value);
    // Length 0 is a success: "id=;" has an empty value, which strtoul converts to 0.
    if (length < 0) {
        return length;
    }
    *out = static_cast<uint32_t>(convert(value, length));
    return 0;
}

// Larger numbers wrap instead of failing: "300" stores 300 & 0xFF = 44.
int32_t argumentU8(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                   uint8_t* out)
{
    if (out == nullptr) {
        return -1;
    }
    const char* value = nullptr;
    const int32_t length = findArgument(key, keyLength, text, textLength, &value);
    if (length < 0) {
        return length;
    }
    *out = static_cast<uint8_t>(convert(value, length) & 0xFF);
    return 0;
}

int32_t parseNumbers(const char* text, uint8_t* out, int32_t maxCount)
{
    if (text == nullptr || out == nullptr || maxCount < 1) {
        return 0;
    }
    int32_t count = 0;
    const char* p = text;
    while (count < maxCount) {
        while (*p != '\0' && *p != '-' && !isDigit(*p)) {
            ++p;
        }
        if (*p == '\0') {
            return count;
        }
        char* end = nullptr;
        const long number = std::strtol(p, &end, 0);
        // strtol leaves end at p when it converts nothing; without the step forward the loop would
        // stay on this character forever.
        if (end == p) {
            ++p;  // a "-" without a number behind it
            continue;
        }
        // Negative numbers wrap to a byte, and a "-" between digits counts as a sign: "1-2" stores
        // 1 and 254.
        out[count++] = static_cast<uint8_t>(static_cast<unsigned long>(number) & 0xFF);
        p = end;
    }
    return count;
}

namespace detail {

bool nameMatches(const char* entry, const char* name, int32_t length)
{
    if (name == nullptr) {
        return false;
    }
    if (length > 0) {
        for (int32_t i = 0; i < length; ++i) {
            // Either text may be shorter than length, so both terminating zeros are checked before
            // going further.
            if (entry[i] == '\0' || name[i] == '\0' || !equalsIgnoreCase(entry[i], name[i])) {
                return false;
            }
        }
        // The entry must end here too: the first two characters of "abc" match the entry "ab" but
        // not "abc".
        return entry[length] == '\0';
    }
    return equalsIgnoreCase(std::string_view(entry), std::string_view(name));
}

}  // namespace detail

int32_t indexOfName(const char* const* list, const char* name, int32_t length)
{
    if (list == nullptr || name == nullptr) {
        return -1;
    }
    // The null test comes first, since the second test reads through the pointer.
    for (int32_t i = 0; list[i] != nullptr && list[i][0] != '\0'; ++i) {
        if (detail::nameMatches(list[i], name, length)) {
            return i;
        }
    }
    return -1;
}

}  // namespace kuldar
