#pragma once

// The firmware engine's only door to Bluetooth LE: the link's flat Bthp_ interface. While an
// update runs the bridge holds the platform's one callback slot and turns each report into a
// typed event for the central manager and the peripherals; the link core's callback is saved
// at init and given back at final. It also reports the Bluetooth state to the host as
// "b:getbthstate(state=...;)".
//
// Everything runs on the main queue, where the platform delivers its callbacks and the host
// pumps the engine, so there is no lock. Events are raised synchronously inside handleOpCode.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/EventArgs.h"
#include "firmware/platform/BorrowedCallbackSlot.h"
#include "firmware/platform/PeripheralState.h"
#include "link/platform/Bthp.h"

#include <cstdint>
#include <string>
#include <vector>

namespace firmware_updater {

// The platform's opaque peripheral handle.
using PeripheralHandle = void*;

class PlatformBleBridge {
public:
    struct ReceivedDiscoveryStringEventArgs {
        std::string discoveryString;
    };
    struct PeripheralStateChangedEventArgs {
        PeripheralHandle peripheral;
        PeripheralState state;
    };
    struct PeripheralDiscoveredCharacteristicEventArgs {
        PeripheralHandle peripheral;
        std::string serviceUuid;         // upper case
        std::string characteristicUuid;  // upper case
        uint32_t hash;
    };
    struct PeripheralWroteCharacteristicEventArgs {
        PeripheralHandle peripheral;
        bool success;
        int32_t writeId;
        uint32_t hash;
    };
    struct PeripheralUpdatedCharacteristicEventArgs {
        PeripheralHandle peripheral;
        uint32_t hash;
        Bytes data;
    };
    struct PeripheralChangedOptionsEventArgs {
        PeripheralHandle peripheral;
        uint32_t hash;
    };

    // Bluetooth went off, is not supported, or its use is not authorized.
    Event<PlatformBleBridge, EventArgs> BluetoothUnavailable;
    Event<PlatformBleBridge, EventArgs> BluetoothAvailable;
    Event<PlatformBleBridge, ReceivedDiscoveryStringEventArgs> ReceivedDiscoveryString;
    // A disconnected handle is already destroyed when this is raised: a new connection gets a
    // new handle.
    Event<PlatformBleBridge, PeripheralStateChangedEventArgs> PeripheralStateChanged;
    Event<PlatformBleBridge, PeripheralDiscoveredCharacteristicEventArgs> PeripheralDiscoveredCharacteristic;
    // A write with response was confirmed (success) or failed.
    Event<PlatformBleBridge, PeripheralWroteCharacteristicEventArgs> PeripheralWroteCharacteristic;
    // A value arrived, by notification or read; reports with an error are treated alike.
    Event<PlatformBleBridge, PeripheralUpdatedCharacteristicEventArgs> PeripheralUpdatedCharacteristic;
    // The notification option changed; reports with an error are treated alike.
    Event<PlatformBleBridge, PeripheralChangedOptionsEventArgs> PeripheralChangedOptions;

    // Created on first use and never destroyed: statics that hold subscribers may go after it
    // at exit.
    static PlatformBleBridge& instance();

    PlatformBleBridge(const PlatformBleBridge&) = delete;
    PlatformBleBridge& operator=(const PlatformBleBridge&) = delete;

    // Saves the platform's callback and installs the bridge's. The platform may hand a held-back
    // Bluetooth state report to the bridge before this returns. A second init before final keeps
    // the first saved callback.
    void init();
    // Ends the bridge's scan and puts the saved callback back exactly as init found it (also
    // when that was none). Without a preceding init it changes nothing.
    void final();
    bool holdsCallbackSlot() const { return slot_.held(); }

    // The function in the platform's slot: hands every report to handleOpCode and returns 0.
    static int platformCallback(int code, void* handle, const Bthp_CallbackArgs* args);
    // The dispatcher. Unknown codes, states outside the table and reports without the texts or
    // bytes they need are logged and dropped. An exception of an engine handler is logged here
    // and never reaches the platform.
    void handleOpCode(int code, PeripheralHandle handle, const Bthp_CallbackArgs* args);

    // Scans for robots that advertise one of the services. The discover object is created on
    // the first scan and kept until stopScanning.
    void startScanning(const std::vector<std::string>& serviceUuids);
    void stopScanning();
    // The services as the platform takes them: joined by "," alone.
    static std::string joinServiceUuids(const std::vector<std::string>& serviceUuids);

    // The parts of a discovery string "<name>/L<rssi>/<id>"; empty texts when malformed.
    static std::string getName(const std::string& discoveryString);
    static std::string getId(const std::string& discoveryString);
    // -128, with a log line, when the string carries none.
    static int8_t getRssi(const std::string& discoveryString);

    // A new platform peripheral asked to connect, or null when none could be made. The outcome
    // arrives as PeripheralStateChanged.
    PeripheralHandle connect(const std::string& discoveryString);
    void disconnect(PeripheralHandle handle);
    // One platform write of the whole value; callers cut long values into pieces.
    void writeCharacteristic(PeripheralHandle handle, const std::string& uuid, const Bytes& data, bool withResponse);
    void readCharacteristic(PeripheralHandle handle, const std::string& uuid);
    // Asks for notifications on; there is no way to switch them off.
    void setNotify(PeripheralHandle handle, const std::string& uuid);

    static uint32_t characteristicHash(const std::string& uuid);
    // Bytes after which a chunked transfer asks for a write response.
    static int writeAckInterval();

private:
    PlatformBleBridge() = default;

    void dispatch(int code, PeripheralHandle handle, const Bthp_CallbackArgs& args);
    void reportBluetoothState(bool available, const char* state);
    void handlePeripheralState(PeripheralHandle handle, int32_t status);
    void handleCharacteristicDiscovered(PeripheralHandle handle, const Bthp_CallbackArgs& args);
    void handleValue(PeripheralHandle handle, const Bthp_CallbackArgs& args);

    BorrowedCallbackSlot<Bthp_Callback> slot_{&Bthp_getCallback, &Bthp_setCallback};
    void* discover_ = nullptr;
};

}  // namespace firmware_updater
