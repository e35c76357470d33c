#pragma once

// The firmware engine's door to classic Bluetooth: the link's flat Btp_ interface. The classic
// ball robot is reached over an accessory session carrying a byte stream instead of GATT
// characteristics. Like its Bluetooth LE twin, the bridge holds the platform's one callback slot
// while an update runs (the link core's callback is saved at init and given back at final) and
// turns each report into a typed event for the classic manager and its peripherals.
//
// Unlike the LE bridge it tells the host nothing about the Bluetooth state and leaves a
// disconnected platform peripheral alone: the classic platform removes it on Btp_disconnect.
//
// Main queue only, where the platform delivers its callbacks; events are raised synchronously
// inside handleOpCode.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/EventArgs.h"
#include "firmware/platform/BorrowedCallbackSlot.h"
#include "firmware/platform/PeripheralState.h"
#include "link/platform/Btp.h"

#include <string>

namespace firmware_updater {

class PlatformClassicBridge {
public:
    // The platform's opaque peripheral handle.
    using Handle = void*;

    struct ReceivedDiscoveryStringEventArgs {
        std::string discoveryString;
    };
    struct PeripheralStateChangedEventArgs {
        Handle peripheral;
        PeripheralState state;
    };
    struct PeripheralReceivedDataEventArgs {
        Handle peripheral;
        Bytes data;
    };

    Event<PlatformClassicBridge, EventArgs> BluetoothUnavailable;
    Event<PlatformClassicBridge, EventArgs> BluetoothAvailable;
    // One accessory found by discovery.
    Event<PlatformClassicBridge, ReceivedDiscoveryStringEventArgs> ReceivedDiscoveryString;
    Event<PlatformClassicBridge, PeripheralStateChangedEventArgs> PeripheralStateChanged;
    Event<PlatformClassicBridge, PeripheralReceivedDataEventArgs> PeripheralReceivedData;

    // Created on first use and never destroyed, like the LE bridge.
    static PlatformClassicBridge& instance();

    PlatformClassicBridge(const PlatformClassicBridge&) = delete;
    PlatformClassicBridge& operator=(const PlatformClassicBridge&) = delete;

    // Saves the platform's callback and installs the bridge's; a second init before final keeps
    // the first saved callback.
    void init();
    // Ends the bridge's discovery and puts the saved callback back exactly as init found it (also
    // when that was none). Without a preceding init it changes nothing.
    void final();
    bool holdsCallbackSlot() const { return slot_.held(); }

    // The function in the platform's slot: hands every report to handleOpCode and returns 0.
    static int platformCallback(int code, void* handle, const Btp_CallbackArgs* args);
    // The dispatcher. Codes it does not act on are dropped silently; states outside the table
    // and reports without the text or bytes they need are logged and dropped. An exception of an
    // engine handler is logged here and never reaches the platform.
    void handleOpCode(int code, Handle handle, const Btp_CallbackArgs* args);

    // Creates the discover object on the first discovery; a negative platform result is
    // returned as it is.
    int startDiscovery();
    void stopDiscovery();

    // The parts of a discovery string "<name>/B/<address>;"; empty texts when malformed.
    static std::string getName(const std::string& discoveryString);
    static std::string getAddress(const std::string& discoveryString);

    // A new platform peripheral, or null when none could be made.
    Handle createPeripheral();
    // Platform results: 0 or a negative code.
    int connect(Handle handle, const std::string& discoveryString);
    int disconnect(Handle handle);
    // Queues the bytes on the peripheral's session.
    int write(Handle handle, const Bytes& data);

private:
    PlatformClassicBridge() = default;

    void dispatch(int code, Handle handle, const Btp_CallbackArgs& args);
    void handlePeripheralState(Handle handle, int32_t status);
    void handleBytes(Handle handle, const Btp_CallbackArgs& args);

    BorrowedCallbackSlot<Btp_Callback> slot_{&Btp_getCallback, &Btp_setCallback};
    void* discover_ = nullptr;
};

}  // namespace firmware_updater
