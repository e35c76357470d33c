/*
 * Forwards each C call to the running bridge, or answers for it when there is none. Starting,
 * stopping and freeing a string do not go through withBridge, so they work without a running core.
 */
#include "link/bridge/KCB.h"

#include "link/bridge/ConvenienceBridge.h"
#include "link/util/Log.h"

#include <cstdlib>

using kuldar::ConvenienceBridge;

namespace {

// Runs the call on the running bridge, or answers -1801 when there is none.
template <typename Call>
int32_t withBridge(Call call)
{
    // The shared pointer is held until the call returns, so a KCB_final on another thread can stop
    // the bridge meanwhile but not destroy it.
    const auto bridge = ConvenienceBridge::instance();
    return bridge ? call(*bridge) : KCB_NotStarted;
}

}  // namespace

extern "C" {

int32_t KCB_init(void)
{
    return ConvenienceBridge::init();
}

void KCB_final(void)
{
    ConvenienceBridge::final();
}

int32_t KCB_setMeskCallback(KCB_MeskCallback callback)
{
    // The callback is stored in the running bridge, not in the process: set before KCB_init it is
    // refused with -1801, and after another KCB_init it has to be set again.
    return withBridge([callback](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().setMesk(callback);
        return 0;
    });
}

int32_t KCB_clearMeskCallback(KCB_MeskCallback /*callback*/)
{
    return withBridge([](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().setMesk(nullptr);
        return 0;
    });
}

int32_t KCB_addApiResponseCallback(KCB_ApiResponseCallback callback)
{
    return withBridge([callback](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().addApiResponse(callback);
        return 0;
    });
}

int32_t KCB_removeApiResponseCallback(KCB_ApiResponseCallback callback)
{
    return withBridge([callback](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().removeApiResponse(callback);
        return 0;
    });
}

int32_t KCB_addCommandFailedCallback(KCB_CommandFailedCallback callback)
{
    return withBridge([callback](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().addCommandFailed(callback);
        return 0;
    });
}

int32_t KCB_removeCommandFailedCallback(KCB_CommandFailedCallback callback)
{
    return withBridge([callback](ConvenienceBridge& bridge) {
        bridge.hostCallbacks().removeCommandFailed(callback);
        return 0;
    });
}

int32_t KCB_sendMesk(void* object, const char* text, char** outReply, uint32_t* outReplyLength)
{
    // Comes before the log line, which would otherwise format a null string, and before the bridge
    // is looked up, so null text gives -1802 even when no core runs.
    if (text == nullptr) return KCB_BadArgument;
    Log_infoF("KCB_sendMesk: %s", text);
    // Capturing by reference is enough because withBridge runs the lambda before it returns.
    return withBridge([&](ConvenienceBridge& bridge) { return bridge.sendMesk(object, text, outReply, outReplyLength); });
}

int32_t KCB_freeString(char* text)
{
    if (text == nullptr) return KCB_BadArgument;
    // Needs no bridge, so the host may release a reply after KCB_final.
    std::free(text);
    return 0;
}

int32_t KCB_sendCommandToToy(void* toy, uint8_t deviceId, uint8_t commandId, const uint8_t* data, uint32_t length,
                             uint8_t targetId)
{
    return withBridge([&](ConvenienceBridge& bridge) {
        return bridge.sendCommandToToy(toy, deviceId, commandId, data, length, targetId);
    });
}

int32_t KCB_createObject(void** outHandle, int32_t objectType)
{
    return withBridge([&](ConvenienceBridge& bridge) { return bridge.createObject(outHandle, objectType); });
}

int32_t KCB_destroyObject(void* handle, int32_t objectType)
{
    // The type alone picks how the handle is destroyed, so it must be the one the object was
    // created with.
    return withBridge([&](ConvenienceBridge& bridge) { return bridge.destroyObject(handle, objectType); });
}

}  // extern "C"
