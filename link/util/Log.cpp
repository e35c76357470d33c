/*
 * Passes text lines to the platform's log functions behind one atomic on/off switch. The formatted
 * variants build their line on the stack and hand it to the plain ones, which read the switch
 * again.
 */
#include "link/util/Log.h"

#include "link/platform/Bthp.h"

#include <atomic>
#include <cstdarg>
#include <cstdio>

namespace {
std::atomic<bool> loggingEnabled{true};
// Counts the closing zero, which vsnprintf always writes within this size.
constexpr int kLineBufferSize = 255;
}  // namespace

extern "C" {

void Log_setEnabled(bool enabled) { loggingEnabled.store(enabled); }

void Log_info(const char* text) {
    if (loggingEnabled.load()) Bthp_log(text);
}

void Log_error(const char* text) {
    if (loggingEnabled.load()) Bthp_logError(text);
}

// A line that nobody will see is not formatted either: the link logs on every packet.
void Log_infoF(const char* format, ...) {
    if (!loggingEnabled.load()) return;
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    // Logging switched off since the first check still drops the line here.
    Log_info(line);
}

void Log_errorF(const char* format, ...) {
    if (!loggingEnabled.load()) return;
    char line[kLineBufferSize];
    va_list args;
    va_start(args, format);
    std::vsnprintf(line, sizeof line, format, args);
    va_end(args);
    Log_error(line);
}

}  // extern "C"
