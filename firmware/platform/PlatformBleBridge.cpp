/*
 * Translates between the engine and the platform's C interface. A report enters at
 * platformCallback, passes the exception guard in handleOpCode and is sorted by code in dispatch,
 * where the handlers check the pointers they need, copy texts and bytes into owned values and
 * raise an event. Outgoing calls are thin wrappers that pass a handle and C strings on. The state
 * kept between calls is the callback slot and one discover object, which startScanning creates and
 * stopScanning destroys; final must end the scan before it gives the slot back.
 */
#include "firmware/platform/PlatformBleBridge.h"

#include "firmware/engine/Mesk.h"
#include "firmware/engine/StringUtils.h"
#include "firmware/fwu.h"
#include "firmware/platform/GuardedDispatch.h"
#include "link/util/Log.h"

#include <optional>
#include <utility>

namespace firmware_updater {

PlatformBleBridge& PlatformBleBridge::instance()
{
    static PlatformBleBridge* const bridge = new PlatformBleBridge;
    return *bridge;
}

void PlatformBleBridge::init()
{
    slot_.take(&PlatformBleBridge::platformCallback);
}

// The scan ends here too: the platform forgets its discover objects when the engine finishes,
// and a kept handle would make the next update's scan fail.
void PlatformBleBridge::final()
{
    if (!slot_.held()) {
        return;
    }
    stopScanning();
    slot_.giveBack();
}

int PlatformBleBridge::platformCallback(int code, void* handle, const Bthp_CallbackArgs* args)
{
    // The platform's callback has no context argument (the handle names a peripheral, not the
    // bridge), so the object has to be found through instance().
    instance().handleOpCode(code, handle, args);
    return 0;
}

void PlatformBleBridge::handleOpCode(int code, PeripheralHandle handle, const Bthp_CallbackArgs* args)
{
    // Stands in for absent arguments with null pointers and zeros, so dispatch needs no null test
    // of its own. A discovery report without arguments is then dropped for its missing UUIDs, and
    // a status report reads as 0, unknown. The lambda may capture by reference because
    // dispatchGuarded runs it before returning.
    const Bthp_CallbackArgs none{};
    dispatchGuarded("BLE", code, [&] { dispatch(code, handle, args != nullptr ? *args : none); });
}

void PlatformBleBridge::dispatch(int code, PeripheralHandle handle, const Bthp_CallbackArgs& args)
{
    switch (code) {
    case Bthp_OpPoweredOff:
        reportBluetoothState(false, "off");
        return;
    case Bthp_OpPeripheralFound:
        if (args.discoveryString == nullptr) {
            Log_error("FWU BLE op code 3 without a discovery string");
            return;
        }
        ReceivedDiscoveryString.raise(*this, {args.discoveryString});
        return;
    case Bthp_OpPeripheralStatus:
        handlePeripheralState(handle, args.status);
        return;
    case Bthp_OpCharacteristicDiscovered:
        handleCharacteristicDiscovered(handle, args);
        return;
    case Bthp_OpWriteDone:
    case Bthp_OpWriteFailed:
        // Both outcomes share one event, and only the code tells them apart: success is true for
        // Bthp_OpWriteDone and false for Bthp_OpWriteFailed.
        PeripheralWroteCharacteristic.raise(*this, {handle, code == Bthp_OpWriteDone, args.writeId, args.hash});
        return;
    case Bthp_OpValue:
    case Bthp_OpValueError:
        handleValue(handle, args);
        return;
    case Bthp_OpNotifyDone:
    case Bthp_OpNotifyFailed:
        PeripheralChangedOptions.raise(*this, {handle, args.hash});
        return;
    case Bthp_OpPoweredOn:
        reportBluetoothState(true, "on");
        return;
    case Bthp_OpUnsupported:
        reportBluetoothState(false, "notsupported");
        return;
    case Bthp_OpUnauthorized:
        reportBluetoothState(false, "notauthorized");
        return;
    default:
        Log_infoF("Unhandled BLE Op code: %d", code);
        return;
    }
}

// Sent on every report, also when the state did not change.
void PlatformBleBridge::reportBluetoothState(bool available, const char* state)
{
    // The engine's own subscribers hear of the change before the host does. An exception leaving a
    // raise would end the report in the guard, and the message below would not be sent.
    if (available) {
        BluetoothAvailable.raise(*this, EventArgs{});
    } else {
        BluetoothUnavailable.raise(*this, EventArgs{});
    }
    fwu_sendMesk(Mesk(Mesk::Type::b, "getbthstate", {{"state", {state}}}));
}

void PlatformBleBridge::handlePeripheralState(PeripheralHandle handle, int32_t status)
{
    // A status of 9 yields none and stops here, while 5 is in the table and goes on to the
    // subscribers although it has no name.
    const std::optional<PeripheralState> state = peripheralStateFrom(status);
    if (!state) {
        Log_infoF("Invalid state for peripheral: %d", status);
        return;
    }
    if (*state == PeripheralState::disconnected) {
        // After this call the handle is only a value to compare with. Subscribers use it to find
        // which peripheral is meant and must not pass it to the platform again.
        Bthp_destroyPeripheral(handle);
    }
    PeripheralStateChanged.raise(*this, {handle, *state});
}

void PlatformBleBridge::handleCharacteristicDiscovered(PeripheralHandle handle, const Bthp_CallbackArgs& args)
{
    // Must stay ahead of the conversions below: building a std::string from a null pointer is
    // undefined behaviour.
    if (args.serviceUuid == nullptr || args.characteristicUuid == nullptr) {
        Log_error("FWU BLE op code 7 without its UUIDs");
        return;
    }
    // The hash ignores letter case, so it is that of the upper-case text too.
    PeripheralDiscoveredCharacteristic.raise(
        *this, {handle, string_utils::toUpper(args.serviceUuid), string_utils::toUpper(args.characteristicUuid),
                characteristicHash(args.characteristicUuid)});
}

void PlatformBleBridge::handleValue(PeripheralHandle handle, const Bthp_CallbackArgs& args)
{
    // Null bytes with length 0 are a legitimate empty value and are raised as empty data; null
    // bytes with length 5, say, contradict themselves and are dropped.
    if (args.bytes == nullptr && args.length > 0) {
        Log_error("FWU BLE value report without its bytes");
        return;
    }
    Bytes data;
    if (args.bytes != nullptr) {
        data.assign(args.bytes, args.bytes + args.length);
    }
    PeripheralUpdatedCharacteristic.raise(*this, {handle, args.hash, std::move(data)});
}

void PlatformBleBridge::startScanning(const std::vector<std::string>& serviceUuids)
{
    // The object is created only when none is kept, so a repeated start reuses it. After a failure
    // the member is set back to null, so that the next start tries again and stopScanning has
    // nothing to destroy.
    if (discover_ == nullptr && Bthp_createDiscover(&discover_) < 0) {
        discover_ = nullptr;
        return;
    }
    // The joined text is a temporary that lives only until this call returns.
    Bthp_startScanning(discover_, joinServiceUuids(serviceUuids).c_str());
}

void PlatformBleBridge::stopScanning()
{
    if (discover_ == nullptr) {
        return;
    }
    Bthp_stopScanning(discover_);
    // The exchange clears the member before the destroy call begins, so nothing that runs during
    // it can reach the dying object, and the next scan creates a new one.
    Bthp_destroyDiscover(std::exchange(discover_, nullptr));
}

std::string PlatformBleBridge::joinServiceUuids(const std::vector<std::string>& serviceUuids)
{
    std::string joined;
    for (std::size_t i = 0; i < serviceUuids.size(); ++i) {
        // The comma goes before each entry but the first, so {"A", "B"} gives "A,B" and a single
        // service stands without one.
        if (i > 0) {
            joined += ',';
        }
        joined += serviceUuids[i];
    }
    return joined;
}

std::string PlatformBleBridge::getName(const std::string& discoveryString)
{
    const char* name = nullptr;
    // The name comes back as a pointer and a length, so the result is built from both and does not
    // rely on a terminator: "Robo/L-60/x" gives 4 and "Robo". On zero or a negative result the
    // pointer is not read, as it may still be null.
    const int length = Bthp_dsGetName(discoveryString.c_str(), &name);
    return length > 0 ? std::string(name, static_cast<std::size_t>(length)) : std::string();
}

std::string PlatformBleBridge::getId(const std::string& discoveryString)
{
    const char* id = nullptr;
    const int length = Bthp_dsGetId(discoveryString.c_str(), &id);
    return length > 0 ? std::string(id, static_cast<std::size_t>(length)) : std::string();
}

int8_t PlatformBleBridge::getRssi(const std::string& discoveryString)
{
    int32_t rssi = 0;
    const int result = Bthp_dsGetRssi(discoveryString.c_str(), &rssi);
    if (result < 0) {
        Log_infoF("Error getting rssi: %d", result);
        // The lowest int8_t, so a robot without a reading ranks as the weakest possible signal.
        return -128;
    }
    // Keeps the low 8 bits: -60 stays -60, but 200 would become -56.
    return static_cast<int8_t>(rssi);
}

PeripheralHandle PlatformBleBridge::connect(const std::string& discoveryString)
{
    void* handle = nullptr;
    if (Bthp_createPeripheral(&handle) < 0) {
        return nullptr;
    }
    // A non-null handle says only that the platform object exists, not that the robot is
    // connected. A Peripheral ignores reports for it until the handle has been stored with
    // setHandle.
    Bthp_connect(handle, discoveryString.c_str());
    return handle;
}

void PlatformBleBridge::disconnect(PeripheralHandle handle)
{
    Bthp_disconnect(handle);
}

void PlatformBleBridge::writeCharacteristic(PeripheralHandle handle, const std::string& uuid, const Bytes& data,
                                            bool withResponse)
{
    const int flags = withResponse ? Bthp_WriteWithResponse : Bthp_WriteWithoutResponse;
    Bthp_writeCharacteristic(handle, uuid.c_str(), flags, data.data(), static_cast<uint32_t>(data.size()));
}

void PlatformBleBridge::readCharacteristic(PeripheralHandle handle, const std::string& uuid)
{
    Bthp_readCharacteristic(handle, uuid.c_str());
}

void PlatformBleBridge::setNotify(PeripheralHandle handle, const std::string& uuid)
{
    Bthp_setCharacteristicOption(handle, uuid.c_str(), Bthp_OptionNotifyOn);
}

uint32_t PlatformBleBridge::characteristicHash(const std::string& uuid)
{
    // The same function supplies the hash at discovery, so its result can be compared with the
    // hash in the bridge's events.
    return Bthp_characteristicHash(uuid.c_str());
}

int PlatformBleBridge::writeAckInterval()
{
    return Bthp_getWriteAckInterval();
}

}  // namespace firmware_updater
