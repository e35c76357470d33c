/*
 * Writes text into fixed-size buffers, by copying or by printf-style formatting, and ends it with
 * a zero inside the given size. boundedFormat only wraps its arguments for boundedFormatV.
 */
#include "link/util/BoundedText.h"

#include <cstdio>

namespace kuldar {

int32_t boundedCopy(char* destination, int32_t destinationSize, const char* source,
                    int32_t maxLength)
{
    if (destination == nullptr || destinationSize < 1) {
        return 0;
    }
    int32_t copied = 0;
    if (destinationSize >= 2 && source != nullptr) {
        // One byte stays reserved for the terminating zero: size 4 with maxLength 10 copies at
        // most 3 characters.
        const int32_t limit = maxLength < destinationSize - 1 ? maxLength : destinationSize - 1;
        while (copied < limit && source[copied] != '\0') {
            destination[copied] = source[copied];
            ++copied;
        }
    }
    destination[copied] = '\0';
    return copied;
}

int32_t boundedFormatV(char* destination, int32_t size, const char* format, va_list arguments)
{
    if (destination == nullptr || format == nullptr || size < 1) {
        return 0;
    }
    const int written =
        std::vsnprintf(destination, static_cast<std::size_t>(size), format, arguments);
    if (written < 0) {
        destination[0] = '\0';
        return 0;
    }
    if (written >= size) {
        // vsnprintf has cut the text and terminated it in the last byte.
        destination[size - 1] = '\0';
        // Text that fits returns at most size - 1, so this value marks a cut: "hello" in size 4
        // leaves "hel" and returns 4.
        return size;
    }
    return written;
}

int32_t boundedFormat(char* destination, int32_t size, const char* format, ...)
{
    va_list arguments;
    va_start(arguments, format);
    const int32_t result = boundedFormatV(destination, size, format, arguments);
    va_end(arguments);
    return result;
}

}  // namespace kuldar
