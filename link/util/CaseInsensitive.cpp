/*
 * Compares characters and texts after folding A to Z to lower case; other characters must match
 * exactly, and the locale plays no part.
 */
#include "link/util/CaseInsensitive.h"

namespace kuldar {

namespace {
char fold(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
}  // namespace

bool equalsIgnoreCase(char a, char b) { return fold(a) == fold(b); }

bool equalsIgnoreCase(std::string_view a, std::string_view b)
{
    if (a.size() != b.size()) {
        return false;
    }
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (fold(a[i]) != fold(b[i])) {
            return false;
        }
    }
    return true;
}

int32_t compareIgnoreCase(const char* a, const char* b, const char* bEnd)
{
    if (a == nullptr || b == nullptr) {
        return a == b ? 0 : (a == nullptr ? -1 : 1);
    }
    for (std::size_t i = 0;; ++i) {
        // Checked before b[i] is read, so a b with a given end needs no terminating zero.
        if (bEnd != nullptr && b + i >= bEnd) {
            return a[i] == '\0' ? 0 : -1;
        }
        const char ca = a[i];
        const char cb = b[i];
        if (fold(ca) != fold(cb)) {
            // The sign follows the unfolded characters: "a" against "B" gives 97 - 66 = 31.
            return static_cast<int32_t>(static_cast<int8_t>(ca)) -
                   static_cast<int32_t>(static_cast<int8_t>(cb));
        }
        // The folded characters are equal, so b ends here too.
        if (ca == '\0') {
            return 0;
        }
    }
}

}  // namespace kuldar
