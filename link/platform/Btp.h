#pragma once

#include <stdint.h>

// The classic Bluetooth platform's flat interface. Any thread may call these functions.
#ifdef __cplusplus
extern "C" {
#endif

// Operation codes of the platform callback. This platform reports 4 to 7; the others belong to
// platforms that report them.
enum {
    Btp_OpPoweredOff = 2,
    Btp_OpPoweredOn = 3,
    Btp_OpAccessoryFound = 4,    // object: the first discover or null; args->discoveryString
    Btp_OpPeripheralStatus = 5,  // object: the peripheral; args->status: 1 session opened, 2 closed, 3 could not open
    Btp_OpBytesReceived = 6,     // args->bytes, args->length
    Btp_OpWriteDone = 7,         // args->result (0): every waiting byte has been written
    Btp_OpPairedNames = 8,       // args->pairedNames
    Btp_OpUnsupported = 9,
};

// The further arguments of one report; unused fields are 0 or null. Texts and bytes are valid
// during the call only.
typedef struct Btp_CallbackArgs {
    const char* discoveryString;
    int32_t status;
    const uint8_t* bytes;
    uint32_t length;
    int32_t result;
    const char* pairedNames;
} Btp_CallbackArgs;

// The one callback of the platform, called on the main queue. args is never null.
typedef int (*Btp_Callback)(int code, void* object, const Btp_CallbackArgs* args);

int Btp_init(void);
void Btp_final(void);
int Btp_setCallback(Btp_Callback callback);
Btp_Callback Btp_getCallback(void);

int Btp_createDiscover(void** outDiscover);
int Btp_destroyDiscover(void* discover);
int Btp_startDiscovery(void* discover);
int Btp_stopDiscovery(void* discover);

// Readers of the discovery string "<name>/B/<address>;".
int Btp_dsGetName(const char* discoveryString, const char** outName);
int Btp_dsGetAddress(const char* discoveryString, const char** outAddress);
int Btp_dsGetTypeCode(const char* discoveryString);

int Btp_createPeripheral(void** outPeripheral);
int Btp_connect(void* peripheral, const char* discoveryString);
int Btp_disconnect(void* peripheral);
// Bytes with a length above 0 are queued for sending; no bytes and length 0 discard what waits.
int Btp_write(void* peripheral, const uint8_t* bytes, uint32_t length);
int Btp_getPaired(void);

#ifdef __cplusplus
}
#endif
