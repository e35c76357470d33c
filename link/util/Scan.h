#pragma once

// Scanning helpers with which message text is taken apart. Each looks at no more than n
// characters from the text and returns a position in it. A null text, a null set or an n below
// 1 return the text's start.
#include <cstdint>

namespace kuldar {

// The first position whose character is not in the set; the terminating zero is never in the
// set, so the scan stops there. text + n when there is none.
const char* skipChars(const char* text, int32_t n, const char* set);

// The first position whose character is in the set (an empty set finds nothing; a zero
// character is never in the set). Does not stop at a terminating zero: it reads all n
// characters, so n must lie within the text. text + n when there is none.
const char* findChars(const char* text, int32_t n, const char* set);

// The first position whose character is not a letter A-Z or a-z, a digit, "_" or ".".
// text + n when there is none.
const char* skipIdentifier(const char* text, int32_t n);

// The first position whose character is the terminating zero, a letter, a digit, "." or "_".
// text + n when there is none.
const char* findIdentifierOrEnd(const char* text, int32_t n);

// The first position whose character is the terminating zero or a digit of the base (base 16:
// 0-9, A-F, a-f; any other base: 0-9). text + n when there is none.
const char* findDigitOrEnd(const char* text, int32_t base, int32_t n);

// Reads a quoted token whose first character is the quote. Both outs are first set to the
// text's start; a null text or an n below 1 return it. Otherwise *start becomes the position
// after the opening quote and the scan runs from there within the n characters: a backslash
// followed by the quote character skips both, the quote character ends the scan, and so does
// the terminating zero. *end becomes the position where the scan stopped; the position after
// the closing quote is returned. Without a closing quote (the scan reached text + n or a
// terminating zero) *end and the returned position are both where the scan stopped, so the
// result never lies beyond text + n and *end < result tells that the token was closed.
// An empty text (its first character the terminating zero) returns its start. Either out may
// be null.
const char* quotedToken(const char** start, const char** end, const char* text, int32_t n);

}  // namespace kuldar
