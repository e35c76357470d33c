/*
 * Exposes the Bluetooth LE platform as plain C functions by forwarding each request to the single
 * BthPlatform instance. Arguments are passed on unchecked and results come back unchanged, so null
 * checks, handle checks and locking belong to BthPlatform. Only Bthp_init, Bthp_serviceLoop and
 * Bthp_getWriteAckInterval are answered here.
 */
#include "link/platform/BleBackend.h"
#include "link/platform/BthPlatform.h"
#include "link/platform/Bthp.h"

using kuldar::BthPlatform;

namespace {
constexpr int kWriteAckInterval = 350;
}

// Stands outside the extern "C" block and takes a C++ type, so it is for C++ hosts, not part of
// the C interface.
void Bthp_installBackend(kuldar::BleBackend* backend) { BthPlatform::instance().installBackend(backend); }

extern "C" {

// Succeeds without touching the platform; nothing else here depends on it having been called.
int Bthp_init(void) { return 0; }
void Bthp_final(void) { BthPlatform::instance().finalize(); }
int Bthp_setCallback(Bthp_Callback callback) { return BthPlatform::instance().setCallback(callback); }
Bthp_Callback Bthp_getCallback(void) { return BthPlatform::instance().callback(); }

int Bthp_createPeripheral(void** outPeripheral) { return BthPlatform::instance().createPeripheral(outPeripheral); }

int Bthp_connect(void* peripheral, const char* discoveryString) {
    return BthPlatform::instance().connect(peripheral, discoveryString);
}

int Bthp_disconnect(void* peripheral) { return BthPlatform::instance().disconnect(peripheral); }
int Bthp_destroyPeripheral(void* peripheral) { return BthPlatform::instance().destroyPeripheral(peripheral); }
int Bthp_getNextWriteId(void* peripheral) { return BthPlatform::instance().nextWriteId(peripheral); }

// A positive result is the write id and a negative one an error, so callers must not test for 0 as
// success.
int Bthp_writeCharacteristic(void* peripheral, const char* characteristicUuid, int writeFlags, const uint8_t* bytes,
                             uint32_t length) {
    return BthPlatform::instance().writeCharacteristic(peripheral, characteristicUuid, writeFlags, bytes, length);
}

int Bthp_readCharacteristic(void* peripheral, const char* characteristicUuid) {
    return BthPlatform::instance().readCharacteristic(peripheral, characteristicUuid);
}

int Bthp_setCharacteristicOption(void* peripheral, const char* characteristicUuid, int option) {
    return BthPlatform::instance().setCharacteristicOption(peripheral, characteristicUuid, option);
}

int Bthp_getCharacteristicProperties(void* peripheral, const char* characteristicUuid) {
    return BthPlatform::instance().characteristicProperties(peripheral, characteristicUuid);
}

int Bthp_createDiscover(void** outDiscover) { return BthPlatform::instance().createDiscover(outDiscover); }
void Bthp_destroyDiscover(void* discover) { BthPlatform::instance().destroyDiscover(discover); }

int Bthp_startScanning(void* discover, const char* commaSeparatedServiceUuids) {
    return BthPlatform::instance().startScanning(discover, commaSeparatedServiceUuids);
}

int Bthp_stopScanning(void* discover) { return BthPlatform::instance().stopScanning(discover); }

// The argument is wide enough for a pointer or a number; which one it holds depends on the option.
int Bthp_option(int option, intptr_t argument) { return BthPlatform::instance().option(option, argument); }

// Reports already reach the callback through the main queue, so there is no run loop to turn here.
int Bthp_serviceLoop(void) { return 0; }

// The same fixed value for every peripheral, whatever its link state.
int Bthp_getWriteAckInterval(void) { return kWriteAckInterval; }

}  // extern "C"
