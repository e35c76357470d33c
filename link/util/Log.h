#pragma once

// The log sink shared by the link core and the firmware engine. Lines go to the Bluetooth LE
// platform's log functions while logging is on (it is on from the start of the process).
// Formatted lines are cut to 254 characters. Any thread may call these.
#ifdef __cplusplus
extern "C" {
#endif

void Log_setEnabled(bool enabled);
void Log_info(const char* text);
void Log_error(const char* text);
void Log_infoF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Log_errorF(const char* format, ...) __attribute__((format(printf, 1, 2)));

#ifdef __cplusplus
}
#endif
