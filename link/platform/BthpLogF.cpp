#include "link/platform/Bthp.h"

#include <cstdarg>
#include <cstdio>

namespace {
constexpr std::size_t kLineBufferSize = 255;
}

extern "C" void Bthp_logF(const char* format, ...) {
    if (!format) return;
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Bthp_log(line);
}

extern "C" void Bthp_logErrorF(const char* format, ...) {
    if (!format) return;
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Bthp_logError(line);
}
