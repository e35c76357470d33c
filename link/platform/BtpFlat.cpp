/*
 * Exposes the classic Bluetooth platform as plain C functions, forwarding to the single BtPlatform
 * instance with arguments and results unchanged. Only Btp_init, Btp_final and Btp_getPaired are
 * answered here.
 */
#include "link/platform/BtPlatform.h"
#include "link/platform/Btp.h"
#include "link/platform/ClassicBackend.h"

using kuldar::BtPlatform;

namespace {
constexpr int kPairedListNotOffered = -200;
}

void Btp_installBackend(kuldar::ClassicBackend* backend) { BtPlatform::instance().installBackend(backend); }

extern "C" {

int Btp_init(void) { return 0; }
// Changes nothing: the callback and the records stay as they are.
void Btp_final(void) {}
int Btp_setCallback(Btp_Callback callback) { return BtPlatform::instance().setCallback(callback); }
Btp_Callback Btp_getCallback(void) { return BtPlatform::instance().callback(); }

int Btp_createDiscover(void** outDiscover) { return BtPlatform::instance().createDiscover(outDiscover); }
int Btp_destroyDiscover(void* discover) { return BtPlatform::instance().destroyDiscover(discover); }
int Btp_startDiscovery(void* discover) { return BtPlatform::instance().startDiscovery(discover); }
int Btp_stopDiscovery(void* discover) { return BtPlatform::instance().stopDiscovery(discover); }

int Btp_createPeripheral(void** outPeripheral) { return BtPlatform::instance().createPeripheral(outPeripheral); }

int Btp_connect(void* peripheral, const char* discoveryString) {
    return BtPlatform::instance().connect(peripheral, discoveryString);
}

int Btp_disconnect(void* peripheral) { return BtPlatform::instance().disconnect(peripheral); }

// Null bytes with length 0 are a valid request to discard waiting data, so they must reach the
// platform and not be rejected here.
int Btp_write(void* peripheral, const uint8_t* bytes, uint32_t length) {
    return BtPlatform::instance().write(peripheral, bytes, length);
}

// Returns the same negative code on each call, and no Btp_OpPairedNames report follows from it.
int Btp_getPaired(void) { return kPairedListNotOffered; }

}  // extern "C"
