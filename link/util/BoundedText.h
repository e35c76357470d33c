#pragma once

// Bounded text copy and formatting.
#include <cstdarg>
#include <cstdint>

namespace kuldar {

// Copies characters of the zero-terminated source until its end, until (destinationSize - 1)
// characters or until maxLength characters, whichever comes first, writes a terminating zero
// and returns the number copied. A maxLength below 1 writes only the terminating zero.
// A destination size below 2 copies nothing and returns 0; a size of exactly 1 still writes
// the terminating zero, so the destination always holds a terminated text when it has room
// for one. A null source counts as empty text; a null destination copies nothing.
int32_t boundedCopy(char* destination, int32_t destinationSize, const char* source,
                    int32_t maxLength);

// printf-style formatting into the destination of the given size. A size below 1, a null
// destination or format, or a formatting error return 0 (the destination, when it has room, is
// left empty after a formatting error). A result that fits returns its length; a longer
// result is cut, terminated in the last byte, and the size is returned.
int32_t boundedFormat(char* destination, int32_t size, const char* format, ...)
    __attribute__((format(printf, 3, 4)));
int32_t boundedFormatV(char* destination, int32_t size, const char* format, va_list arguments)
    __attribute__((format(printf, 3, 0)));

}  // namespace kuldar
