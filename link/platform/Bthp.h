#pragma once

// The Bluetooth LE platform's log functions: every line goes to the system log, error lines
// with the prefix "*** ERROR *** ".
#ifdef __cplusplus
extern "C" {
#endif

void Bthp_log(const char* text);
void Bthp_logError(const char* text);

#ifdef __cplusplus
}
#endif
