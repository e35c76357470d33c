#pragma once

// Lookups of key=value arguments and of names in tables.
#include "link/util/CaseInsensitive.h"

#include <cstdint>
#include <cstring>

namespace kuldar {

// Finds the first occurrence of the key in the text that is directly followed by "="
// (occurrences inside longer words count too, so the key "id" finds "toyid=3;"). The value
// starts after the "=" and runs to the first ";" or ")". Returns the value's length and sets
// *value; -1 when value is null, no such occurrence exists, the value would start at or beyond
// the text's end, or no ";" or ")" comes before it. keyLength 0 takes the key's own length.
// The text ends at textLength or at a terminating zero, whichever comes first; nothing beyond
// is read.
int32_t findArgument(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                     const char** value);

// Find the value as findArgument does and convert it as an unsigned number whose base follows
// its prefix ("0x" hexadecimal, a leading "0" octal, else decimal), as 32 bits or reduced to its
// low 8 bits. Return 0, or findArgument's negative result (-1 also for a null out), leaving *out
// unchanged on failure.
int32_t argumentU32(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                    uint32_t* out);
int32_t argumentU8(const char* key, int32_t keyLength, const char* text, int32_t textLength,
                   uint8_t* out);

// Reads up to maxCount numbers into out: each time skips to the next "-" or digit (stopping at
// the terminating zero) and converts a number there with the prefix rules above, keeping its
// low 8 bits. A "-" that does not start a number is stepped over. Returns how many were read
// (maxCount when all were); 0 when maxCount is below 1 or text or out is null.
int32_t parseNumbers(const char* text, uint8_t* out, int32_t maxCount);

// The index of the first entry of the list (ended by an empty or null entry) that equals the
// name without regard to case; with a length above 0, an entry of exactly that length that
// matches the name's first length characters. -1 when none does.
int32_t indexOfName(const char* const* list, const char* name, int32_t length = 0);

// A (name, value) pair of a table ended by a pair without a name (null or empty).
template <typename T>
struct NameValue {
    const char* name;
    T value;
};

namespace detail {
bool nameMatches(const char* entry, const char* name, int32_t length);
}

// The value of the first pair whose name matches as in indexOfName, or the value of the ending
// pair when none does.
template <typename T>
T valueForName(const NameValue<T>* pairs, const char* name, int32_t length = 0)
{
    const NameValue<T>* pair = pairs;
    for (; pair->name != nullptr && pair->name[0] != '\0'; ++pair) {
        if (detail::nameMatches(pair->name, name, length)) {
            return pair->value;
        }
    }
    return pair->value;
}

}  // namespace kuldar
