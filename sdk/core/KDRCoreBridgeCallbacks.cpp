/*
 * Carries the core's C callbacks into the shared bridge and on to the listeners. Responses and
 * failures pass from the extern "C" function to a bridge method, which calls the API listeners one
 * after another before the core gets control back. Mesk text takes the same first step, but its
 * listeners run later from the main queue.
 */
#include "sdk/core/KDRCoreBridge.h"

void KDRCoreBridge::commandFailedCallback(void* toy, uint8_t device, uint8_t command, uint8_t responseCode,
                                          uint8_t source)
{
    // The handle goes to every listener unfiltered, so a handler must compare it with its own
    // before acting.
    APIListeners_.forEach([&](const std::shared_ptr<KDRAPIHandler>& listener) {
        listener->APICommandFailedWithObject(toy, device, command, responseCode, source);
    });
}

void KDRCoreBridge::apiResponseReceivedCallback(void* toy, uint8_t device, uint8_t command,
                                                const std::vector<uint8_t>& data, uint8_t source)
{
    APIListeners_.forEach([&](const std::shared_ptr<KDRAPIHandler>& listener) {
        listener->APIResponseReceivedWithObject(toy, device, command, data, source);
    });
}

extern "C" {

int KDRCoreBridge_meskCallback(void* object, const char* text)
{
    return KDRCoreBridge::sharedBridge().toy(object, text);
}

int KDRCoreBridge_commandFailedCallback(void* toy, uint8_t device, uint8_t command, uint8_t responseCode,
                                        uint8_t source)
{
    KDRCoreBridge::sharedBridge().commandFailedCallback(toy, device, command, responseCode, source);
    return 0;
}

int KDRCoreBridge_apiResponseCallback(void* toy, uint8_t device, uint8_t command, const uint8_t* data,
                                      uint32_t length, uint8_t source)
{
    // A null pointer gives an empty payload whatever the length says. The vector lives only until
    // this function returns, so a handler that needs the bytes later must copy them.
    const std::vector<uint8_t> payload = data ? std::vector<uint8_t>(data, data + length) : std::vector<uint8_t>();
    KDRCoreBridge::sharedBridge().apiResponseReceivedCallback(toy, device, command, payload, source);
    return 0;
}

}  // extern "C"
