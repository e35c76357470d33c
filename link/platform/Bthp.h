#pragma once

#include <stdint.h>

// The Bluetooth LE platform's flat interface. Any thread may call these functions. Results are 0
// (or a non-negative value where said) for success and negative codes for failure: -103 for a
// null argument, -104 for a peripheral handle the platform does not hold.
#ifdef __cplusplus
extern "C" {
#endif

// Operation codes of the platform callback.
enum {
    Bthp_OpError = 1,                    // args->error: -100 unknown peripheral, -101 characteristic not discovered
    Bthp_OpPoweredOff = 2,
    Bthp_OpPeripheralFound = 3,          // object: the current discover; args->discoveryString
    Bthp_OpPeripheralStatus = 4,         // object: the peripheral; args->status: 1 connected, 2 disconnected, 3 failed
    Bthp_OpCharacteristicDiscovered = 7, // args->serviceUuid, args->characteristicUuid (upper case)
    Bthp_OpWriteDone = 8,                // args->writeId, args->hash
    Bthp_OpWriteFailed = 9,
    Bthp_OpValue = 10,                   // args->hash, args->bytes, args->length
    Bthp_OpValueError = 11,
    Bthp_OpNotifyDone = 12,              // args->hash
    Bthp_OpNotifyFailed = 13,
    Bthp_OpHeartbeat = 15,
    Bthp_OpPoweredOn = 16,
    Bthp_OpUnsupported = 17,
    Bthp_OpWillSleep = 18,
    Bthp_OpDidWake = 19,
    Bthp_OpUnauthorized = 20,
};

// The further arguments of one report; the fields an operation code does not use are 0 or null.
// Texts and bytes are valid during the call only.
typedef struct Bthp_CallbackArgs {
    int32_t error;
    int32_t status;
    const char* discoveryString;
    const char* serviceUuid;
    const char* characteristicUuid;
    int32_t writeId;
    uint32_t hash;
    const uint8_t* bytes;
    uint32_t length;
} Bthp_CallbackArgs;

// The one callback of the platform. Called on the main queue, except for the held-back power or
// sleep report that Bthp_setCallback delivers on its caller's thread. args is never null.
typedef int (*Bthp_Callback)(int code, void* object, const Bthp_CallbackArgs* args);

// Write flags of Bthp_writeCharacteristic.
enum { Bthp_WriteWithResponse = 1, Bthp_WriteWithoutResponse = 4 };

// Options of Bthp_setCharacteristicOption.
enum { Bthp_OptionNone = 0, Bthp_OptionNotifyOn = 1, Bthp_OptionNotifyOff = 2 };

int Bthp_init(void);
void Bthp_final(void);
int Bthp_setCallback(Bthp_Callback callback);
Bthp_Callback Bthp_getCallback(void);

int Bthp_createPeripheral(void** outPeripheral);
int Bthp_connect(void* peripheral, const char* discoveryString);
int Bthp_disconnect(void* peripheral);
int Bthp_destroyPeripheral(void* peripheral);
int Bthp_getNextWriteId(void* peripheral);
// Returns the write id (1 or more); only writes with response are reported back (codes 8 and 9).
int Bthp_writeCharacteristic(void* peripheral, const char* characteristicUuid, int writeFlags,
                             const uint8_t* bytes, uint32_t length);
int Bthp_readCharacteristic(void* peripheral, const char* characteristicUuid);
int Bthp_setCharacteristicOption(void* peripheral, const char* characteristicUuid, int option);
int Bthp_getCharacteristicProperties(void* peripheral, const char* characteristicUuid);

int Bthp_createDiscover(void** outDiscover);
void Bthp_destroyDiscover(void* discover);
// 1 when the scan waits for Bluetooth to come on.
int Bthp_startScanning(void* discover, const char* commaSeparatedServiceUuids);
int Bthp_stopScanning(void* discover);

// Readers of the discovery string "<name>/L<signal strength>/<identifier>".
int Bthp_dsGetName(const char* discoveryString, const char** outName);
int Bthp_dsGetRssi(const char* discoveryString, int32_t* outRssi);
int Bthp_dsGetId(const char* discoveryString, const char** outId);
int Bthp_dsGetPrefixCode(const char* discoveryString);

// The key of a characteristic everywhere in the link core: ignores the letter case of the UUID text.
uint32_t Bthp_characteristicHash(const char* uuidText);

// 1: *(const char**)argument = the platform version text; 2: keeps argument as the log-message
// callback; 8: heartbeat on (argument not 0) or off (0), returns the argument; others: 0.
int Bthp_option(int option, intptr_t argument);
int Bthp_serviceLoop(void);
int Bthp_getWriteAckInterval(void);

// Every line goes to the system log; error lines with the prefix "*** ERROR *** ".
void Bthp_log(const char* text);
void Bthp_logError(const char* text);
// Formatted into at most 255 bytes, then as above.
void Bthp_logF(const char* format, ...) __attribute__((format(printf, 1, 2)));
void Bthp_logErrorF(const char* format, ...) __attribute__((format(printf, 1, 2)));

#ifdef __cplusplus
}
#endif
