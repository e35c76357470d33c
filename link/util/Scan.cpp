/*
 * Walks message text with plain pointers, copying and changing nothing. The skip functions stop at
 * the first character outside a class, the find functions at the first one inside it, and a run
 * without a hit ends at text + n. Since a result is again a position in the text, calls can be
 * chained, with the caller reducing n by the distance covered.
 */
#include "link/util/Scan.h"

namespace kuldar {

namespace {

// Whether c is one of the set's characters; the zero that ends the set is not one of them.
bool inSet(char c, const char* set)
{
    if (c == '\0') {
        return false;
    }
    for (const char* s = set; *s != '\0'; ++s) {
        if (*s == c) {
            return true;
        }
    }
    return false;
}

bool isLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }
bool isIdentifierChar(char c) { return isLetter(c) || isDigit(c) || c == '_' || c == '.'; }

// Only base 16 adds letters; base 2 or 8 still accepts 0 to 9.
bool isDigitOfBase(char c, int32_t base)
{
    if (isDigit(c)) {
        return true;
    }
    return base == 16 && ((c >= 'A' && c <= 'F') || (c >= 'a' && c <= 'f'));
}

}  // namespace

const char* skipChars(const char* text, int32_t n, const char* set)
{
    if (text == nullptr || set == nullptr || n < 1) {
        return text;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!inSet(text[i], set)) {
            return text + i;
        }
    }
    return text + n;
}

const char* findChars(const char* text, int32_t n, const char* set)
{
    if (text == nullptr || set == nullptr || n < 1) {
        return text;
    }
    // Gives what the loop would give, without reading the text.
    if (*set == '\0') {
        return text + n;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (inSet(text[i], set)) {
            return text + i;
        }
    }
    return text + n;
}

const char* skipIdentifier(const char* text, int32_t n)
{
    if (text == nullptr || n < 1) {
        return text;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (!isIdentifierChar(text[i])) {
            return text + i;
        }
    }
    return text + n;
}

const char* findIdentifierOrEnd(const char* text, int32_t n)
{
    if (text == nullptr || n < 1) {
        return text;
    }
    for (int32_t i = 0; i < n; ++i) {
        // The zero is tested on its own because no identifier character matches it, and the scan
        // would run past the end of the text.
        if (text[i] == '\0' || isIdentifierChar(text[i])) {
            return text + i;
        }
    }
    return text + n;
}

const char* findDigitOrEnd(const char* text, int32_t base, int32_t n)
{
    if (text == nullptr || n < 1) {
        return text;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (text[i] == '\0' || isDigitOfBase(text[i], base)) {
            return text + i;
        }
    }
    return text + n;
}

const char* quotedToken(const char** start, const char** end, const char* text, int32_t n)
{
    if (start != nullptr) *start = text;
    if (end != nullptr) *end = text;
    if (text == nullptr || n < 1 || text[0] == '\0') {
        return text;
    }
    // Whatever character comes first serves as the quote; the caller checks that it is one.
    const char quote = text[0];
    if (start != nullptr) *start = text + 1;
    int32_t i = 1;
    while (i < n && text[i] != '\0') {
        // With 'a\'b'c and n = 7, the pair at 2 and 3 is skipped, the scan stops at 5, *start is
        // 1, *end is 5 and the result is 6. The backslash stays in the token. Testing i + 1 < n
        // first keeps the look-ahead within n.
        if (text[i] == '\\' && i + 1 < n && text[i + 1] == quote) {
            i += 2;
            continue;
        }
        if (text[i] == quote) {
            break;
        }
        ++i;
    }
    if (end != nullptr) *end = text + i;
    const bool closed = i < n && text[i] == quote;
    return closed ? text + i + 1 : text + i;
}

}  // namespace kuldar
