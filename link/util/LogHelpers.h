#pragma once

// Two helpers over the link core's log sink.
#include <cstdint>

namespace kuldar {

// Writes the error line "BRK <text>" and returns the value unchanged (a null text counts as
// empty), so that a failure can be logged where it is returned: return logBreak(-1, "why").
int32_t logBreak(int32_t value, const char* text);

// Formats into 1024 characters and writes the text as an info line; the log sink cuts it to its
// line length.
void logFormatted(const char* format, ...) __attribute__((format(printf, 1, 2)));

}  // namespace kuldar
