#pragma once

// Case-insensitive comparison; only the ASCII letters are folded.
#include <cstdint>
#include <string_view>

namespace kuldar {

bool equalsIgnoreCase(char a, char b);

// Equal when the lengths are equal and every character matches without regard to case.
bool equalsIgnoreCase(std::string_view a, std::string_view b);

// Compares the zero-terminated text a with b: 0 when they are equal without regard to case (up
// to the terminating zero, or up to bEnd when it is given); otherwise the difference of the
// first differing characters as signed 8-bit values, unfolded (a's minus b's); -1 when bEnd is
// reached while a goes on. A terminating zero in b before bEnd ends b there. A null a or b
// compares as below any text (two nulls are equal).
int32_t compareIgnoreCase(const char* a, const char* b, const char* bEnd = nullptr);

}  // namespace kuldar
