#pragma once

#include "link/toy/ConnectionDelegate.h"

#include <atomic>
#include <cstddef>
#include <cstdint>
#include <string>

namespace kuldar {

// A finding that initialisation records about the robot: not known yet, yes or no.
enum class TriState : int32_t {
    Unset = 0,
    Yes = 1,
    No = 2,
};

// The abstract link between the core's robot object and one physical robot. The Bluetooth LE
// and the classic link derive from it. The base holds the link state and reports its changes
// to the delegate, the discovery string that names the robot, and the findings that the
// initialisation steps record and the robot object reads when initialisation ends.
//
// The base takes no lock; it runs on the thread on which the Bluetooth platforms deliver their
// callbacks (the state itself may be read from any thread).
class Connection {
public:
    // Link states; the same numbers as the robot's states.
    enum State : int32_t {
        Disconnected = 0,
        Connecting = 1,
        Connected = 2,
        Failed = 3,
        Disconnecting = 4,
        MainAppCorrupt = 5,
    };

    // State Disconnected, the three findings unset, no reboot expected. The delegate is not
    // owned and may be null.
    Connection(ConnectionDelegate* delegate, std::string discoveryString);
    virtual ~Connection();

    Connection(const Connection&) = delete;
    Connection& operator=(const Connection&) = delete;

    // --- Operations of a link, implemented by the Bluetooth LE and the classic link ---

    // Sets state Connecting and returns 0.
    virtual int32_t connect();
    // Sets state Disconnecting and returns 0.
    virtual int32_t disconnect();
    // Writes one API frame to the robot.
    virtual int32_t writeApiData(const uint8_t* bytes, std::size_t length) = 0;
    // Sends shell input to the robot; the base has no shell and returns -1.
    virtual int32_t sendShellData(const uint8_t* bytes, std::size_t length);
    // The platform reports a new state of its link to the robot.
    virtual int32_t handleStateChange(int32_t platformState) = 0;
    // The platform discovered a characteristic (UUID texts of the service and characteristic).
    virtual int32_t characteristicDiscovered(const std::string& serviceUuid,
                                             const std::string& characteristicUuid) = 0;
    // The platform finished a write to the characteristic with this hash.
    virtual int32_t characteristicWritten(uint32_t characteristicHash, bool success) = 0;
    // The characteristic with this hash has a new value.
    virtual int32_t characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                                          std::size_t length) = 0;
    // The notification setting of the characteristic with this hash changed.
    virtual int32_t optionsUpdated(uint32_t characteristicHash) = 0;
    // The platform's periodic tick.
    virtual int32_t heartbeat() = 0;
    // Drops the API writes not yet handed to the platform.
    virtual int32_t clearWriteQueue() = 0;
    // The platform's handle of the robot (null while there is none).
    virtual void* platformPeripheral() = 0;
    // Switches the robot's shell channel on.
    virtual int32_t initializeShell() = 0;

    // --- State ---

    // Returns 0 when the state is unchanged. Otherwise stores it, writes the info line
    // "setting new state: <state> toy:0x<low 32 bits of the delegate's address>" and returns
    // the delegate's stateChanged result (0 without a delegate).
    int32_t setState(int32_t state);
    int32_t state() const { return state_.load(); }

    // A copy of the string from which the link was built.
    std::string discoveryString() const { return discoveryString_; }

    // --- Findings ---

    // true stores yes and then sets state MainAppCorrupt; false stores no.
    void setMainAppCorrupt(bool corrupt);
    bool isMainAppCorrupt() const { return mainAppCorrupt_ == TriState::Yes; }
    TriState mainAppCorrupt() const { return mainAppCorrupt_; }

    void setInBootloader(bool inBootloader);
    // An unset value counts as not in the bootloader.
    bool isInBootloader() const { return inBootloader_ == TriState::Yes; }
    TriState inBootloader() const { return inBootloader_; }

    void setInitFailed(bool failed);
    bool hasInitFailed() const { return initFailed_ == TriState::Yes; }
    TriState initFailed() const { return initFailed_; }

    // The robot was told to restart, or the link is being torn down: a disconnect is expected
    // and is not followed by a reconnect.
    void setRebootExpected(bool expected) { rebootExpected_ = expected; }
    bool rebootExpected() const { return rebootExpected_; }

    // --- Delegate ---

    // An initialisation step may put itself in the robot object's place and give it back.
    ConnectionDelegate* delegate() const { return delegate_; }
    void setDelegate(ConnectionDelegate* delegate) { delegate_ = delegate; }

protected:
    // Reports for the implementations: each passes its arguments to the delegate's operation
    // of the same kind, and does nothing without a delegate.
    void apiWriteCompleted(bool success);
    void handleAPIDataReceived(const uint8_t* bytes, std::size_t length);
    void shellDataReceived(const uint8_t* bytes, std::size_t length);
    void dfuInfoDataReceived(const uint8_t* bytes, std::size_t length);

private:
    TriState mainAppCorrupt_ = TriState::Unset;
    TriState inBootloader_ = TriState::Unset;
    TriState initFailed_ = TriState::Unset;
    bool rebootExpected_ = false;
    std::atomic<int32_t> state_{Disconnected};
    ConnectionDelegate* delegate_;
    std::string discoveryString_;
};

}  // namespace kuldar
