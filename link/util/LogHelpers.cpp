/*
 * Lets callers log a failure while returning its code, or log text built from a format.
 */
#include "link/util/LogHelpers.h"

#include "link/util/Log.h"

#include <cstdarg>
#include <cstdio>

namespace kuldar {

int32_t logBreak(int32_t value, const char* text)
{
    Log_errorF("BRK %s", text != nullptr ? text : "");
    return value;
}

void logFormatted(const char* format, ...)
{
    if (format == nullptr) {
        return;
    }
    char text[1024];
    va_list arguments;
    va_start(arguments, format);
    const int written = std::vsnprintf(text, sizeof text, format, arguments);
    va_end(arguments);
    if (written < 0) {
        text[0] = '\0';
    }
    // Passed as an argument, so a percent sign in the text is not read as a conversion.
    Log_infoF("%s", text);
}

}  // namespace kuldar
