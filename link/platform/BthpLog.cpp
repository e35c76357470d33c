/*
 * Passes log lines to the system log, ignoring null, which could not be appended to the error
 * prefix below.
 */
#include "link/platform/Bthp.h"

#include "link/platform/SystemLog.h"

#include <string>

extern "C" void Bthp_log(const char* text) {
    if (!text) return;
    kuldar::SystemLog::write(kuldar::SystemLog::Level::Info, text);
}

extern "C" void Bthp_logError(const char* text) {
    if (!text) return;
    kuldar::SystemLog::write(kuldar::SystemLog::Level::Error, std::string("*** ERROR *** ") + text);
}
