/*
 * Carries the platform's Btp_ reports to the engine as typed events and the engine's requests back
 * to the platform. A report enters at platformCallback, is guarded against exceptions in
 * handleOpCode and sorted in dispatch; received bytes are copied before they are raised. Creating
 * a peripheral and connecting it are separate calls, so the caller can store the handle before a
 * connection report names it. Discovery keeps one discover object from startDiscovery until
 * stopDiscovery.
 */
#include "firmware/platform/PlatformClassicBridge.h"

#include "firmware/platform/GuardedDispatch.h"
#include "link/util/Log.h"

#include <optional>
#include <utility>

namespace firmware_updater {

PlatformClassicBridge& PlatformClassicBridge::instance()
{
    static PlatformClassicBridge* const bridge = new PlatformClassicBridge;
    return *bridge;
}

void PlatformClassicBridge::init()
{
    slot_.take(&PlatformClassicBridge::platformCallback);
}

// A discovery left running would keep reporting accessories to the link core once it has its
// slot back, for a search it never asked for.
void PlatformClassicBridge::final()
{
    if (!slot_.held()) {
        return;
    }
    stopDiscovery();
    slot_.giveBack();
}

int PlatformClassicBridge::platformCallback(int code, void* handle, const Btp_CallbackArgs* args)
{
    instance().handleOpCode(code, handle, args);
    return 0;
}

void PlatformClassicBridge::handleOpCode(int code, Handle handle, const Btp_CallbackArgs* args)
{
    // Zeroed arguments take the place of a null pointer, so a report without them meets the same
    // checks as an incomplete one.
    const Btp_CallbackArgs none{};
    dispatchGuarded("classic", code, [&] { dispatch(code, handle, args != nullptr ? *args : none); });
}

void PlatformClassicBridge::dispatch(int code, Handle handle, const Btp_CallbackArgs& args)
{
    switch (code) {
    case Btp_OpPoweredOff:
        BluetoothUnavailable.raise(*this, EventArgs{});
        return;
    case Btp_OpPoweredOn:
        BluetoothAvailable.raise(*this, EventArgs{});
        return;
    case Btp_OpAccessoryFound:
        if (args.discoveryString == nullptr) {
            Log_error("FWU classic op code 4 without a discovery string");
            return;
        }
        ReceivedDiscoveryString.raise(*this, {args.discoveryString});
        return;
    case Btp_OpPeripheralStatus:
        handlePeripheralState(handle, args.status);
        return;
    case Btp_OpBytesReceived:
        handleBytes(handle, args);
        return;
    default:
        // Other codes are dropped without a log line, where the BLE bridge logs them.
        return;
    }
}

void PlatformClassicBridge::handlePeripheralState(Handle handle, int32_t status)
{
    const std::optional<PeripheralState> state = peripheralStateFrom(status);
    if (!state) {
        Log_infoF("Invalid state for peripheral: %d", status);
        return;
    }
    // Nothing is destroyed on a disconnect here, where the BLE bridge destroys the handle before
    // raising its event.
    PeripheralStateChanged.raise(*this, {handle, *state});
}

void PlatformClassicBridge::handleBytes(Handle handle, const Btp_CallbackArgs& args)
{
    if (args.bytes == nullptr && args.length > 0) {
        Log_error("FWU classic bytes report without its bytes");
        return;
    }
    Bytes data;
    // Null bytes reach this point only with a length of 0 and are raised as empty data. Bytes go
    // on just as they were reported; the bridge neither joins nor splits them, so message
    // boundaries are the receiver's concern.
    if (args.bytes != nullptr) {
        data.assign(args.bytes, args.bytes + args.length);
    }
    PeripheralReceivedData.raise(*this, {handle, std::move(data)});
}

int PlatformClassicBridge::startDiscovery()
{
    if (discover_ == nullptr) {
        const int created = Btp_createDiscover(&discover_);
        if (created < 0) {
            // Set back to null so that a later start tries to create the object again; the
            // negative code goes to the caller, who otherwise receives the result of
            // Btp_startDiscovery.
            discover_ = nullptr;
            return created;
        }
    }
    return Btp_startDiscovery(discover_);
}

void PlatformClassicBridge::stopDiscovery()
{
    if (discover_ == nullptr) {
        return;
    }
    Btp_stopDiscovery(discover_);
    // The member is cleared before the object is destroyed, so a second stop, such as the one in
    // final, returns early.
    Btp_destroyDiscover(std::exchange(discover_, nullptr));
}

std::string PlatformClassicBridge::getName(const std::string& discoveryString)
{
    const char* name = nullptr;
    const int length = Btp_dsGetName(discoveryString.c_str(), &name);
    // The pointer is read only for a positive length; otherwise it may still be null.
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

std::string PlatformClassicBridge::getAddress(const std::string& discoveryString)
{
    const char* address = nullptr;
    const int length = Btp_dsGetAddress(discoveryString.c_str(), &address);
    return length > 0 ? std::string(address, static_cast<std::size_t>(length)) : std::string();
}

PlatformClassicBridge::Handle PlatformClassicBridge::createPeripheral()
{
    void* handle = nullptr;
    // The platform's error code is dropped, and null is the only sign of failure.
    if (Btp_createPeripheral(&handle) < 0) {
        return nullptr;
    }
    return handle;
}

int PlatformClassicBridge::connect(Handle handle, const std::string& discoveryString)
{
    return Btp_connect(handle, discoveryString.c_str());
}

int PlatformClassicBridge::disconnect(Handle handle)
{
    return Btp_disconnect(handle);
}

int PlatformClassicBridge::write(Handle handle, const Bytes& data)
{
    // Sends the whole buffer in one call and returns the platform's result uninterpreted, so the
    // caller has to check it.
    return Btp_write(handle, data.data(), static_cast<uint32_t>(data.size()));
}

}  // namespace firmware_updater
