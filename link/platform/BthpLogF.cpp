/*
 * Formats printf-style lines and hands them to the plain log functions.
 */
#include "link/platform/Bthp.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr std::size_t kLineBufferSize = 255;

void logFormatted(void (*log)(const char*), const char* format, va_list args) {
    char line[kLineBufferSize];
    // Cuts long text and still terminates it: 300 characters become 254. The error prefix is added
    // later and takes no room here.
    std::vsnprintf(line, sizeof line, format, args);
    log(line);
}
}  // namespace

extern "C" void Bthp_logF(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    logFormatted(Bthp_log, format, args);
    va_end(args);
}

extern "C" void Bthp_logErrorF(const char* format, ...) {
    if (!format) return;
    va_list args;
    va_start(args, format);
    logFormatted(Bthp_logError, format, args);
    va_end(args);
}
