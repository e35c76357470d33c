#pragma once

// One classic Bluetooth robot as the engine sees it: name, hardware address and discovery string
// from its discovery, the platform handle and connection state the classic manager sets, and
// the bytes its session delivers, raised as ReceivedData. Writes go to the session as one
// stream; there are no characteristics.
//
// Main queue only, like the bridge it listens to.
#include "firmware/engine/ByteHelpers.h"
#include "firmware/engine/EventArgs.h"
#include "firmware/platform/Peripheral.h"
#include "firmware/platform/PlatformClassicBridge.h"

#include <string>

namespace firmware_updater {

class ClassicPeripheral {
public:
    using State = Peripheral::State;
    using Handle = PlatformClassicBridge::Handle;

    struct ReceivedDataEventArgs {
        Bytes data;
    };

    // Bytes from this peripheral's own session, in the order they arrived.
    Event<ClassicPeripheral, ReceivedDataEventArgs> ReceivedData;

    ClassicPeripheral(std::string name, std::string address, std::string discoveryString);
    ~ClassicPeripheral();
    ClassicPeripheral(const ClassicPeripheral&) = delete;
    ClassicPeripheral& operator=(const ClassicPeripheral&) = delete;

    const std::string& name() const { return name_; }
    const std::string& address() const { return address_; }
    const std::string& discoveryString() const { return discoveryString_; }
    // The state and the handle are the classic manager's to set.
    State state() const { return state_; }
    void setState(State state) { state_ = state; }
    Handle handle() const { return handle_; }
    void setHandle(Handle handle) { handle_ = handle; }

    // Queues the bytes on the session; the platform sends them as the stream takes them.
    void write(const Bytes& data);
    // Closes the session and lets the platform forget the handle; the state changes when the
    // platform reports the session closed.
    void disconnect();

private:
    using Bridge = PlatformClassicBridge;

    void onReceivedData(Bridge&, const Bridge::PeripheralReceivedDataEventArgs& args);

    std::string name_;
    std::string address_;
    std::string discoveryString_;
    Handle handle_ = nullptr;
    State state_ = State::disconnected;
};

}  // namespace firmware_updater
