#pragma once

#include <stdint.h>

// The Bluetooth LE platform's flat interface.
#ifdef __cplusplus
extern "C" {
#endif

// Every line goes to the system log; error lines with the prefix "*** ERROR *** ".
void Bthp_log(const char* text);
void Bthp_logError(const char* text);

// The key of a characteristic everywhere in the link core: ignores the letter case of the UUID text.
uint32_t Bthp_characteristicHash(const char* uuidText);

#ifdef __cplusplus
}
#endif
