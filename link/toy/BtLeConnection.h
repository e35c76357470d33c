#pragma once

#include "link/init/RadioDescriptor.h"
#include "link/platform/MainQueue.h"
#include "link/platform/MainQueueTimer.h"
#include "link/toy/BtLeConnectionListeners.h"
#include "link/toy/BtLeConnectionWriteQueue.h"
#include "link/toy/CharacteristicOptionsUpdatedEventArgs.h"
#include "link/toy/CharacteristicUpdatedListener.h"
#include "link/toy/CharacteristicWriteListener.h"
#include "link/toy/Connection.h"
#include "link/toy/HeartbeatListener.h"
#include "link/util/Event.h"

#include <atomic>
#include <chrono>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>

namespace kuldar {

// The link of one Bluetooth LE robot over the Bthp_ platform. The robot object creates it with
// the model's radio descriptor; the core's platform callback feeds it the platform's events for
// its peripheral. It writes API frames to the API command characteristic in 20-byte chunks, hands
// responses, shell output and write completions to its delegate, runs the shell channel, and lets
// initialisation steps read, write, subscribe and listen.
//
// Threads: platform events arrive on the main queue, where the listeners, the event and the
// shell run too. writeApiData and clearWriteQueue may be called on any thread (the write queue
// has its own lock); the heartbeat list has a lock because steps change it during a tick.
class BtLeConnection : public Connection {
public:
    // Results of the characteristic operations.
    static constexpr int32_t kNotMapped = -1200;
    static constexpr int32_t kShellNotInitialised = -1201;
    static constexpr int32_t kNoPeripheral = -1001;
    // Options of writeCharacteristic.
    static constexpr int32_t kWithResponse = 0x01;
    // A robot sent from its bootloader to its main application restarts and the link follows
    // it, at once the first time. One that keeps coming back in its bootloader is followed again
    // after a pause that doubles each time, from kFirstFollowPause; after kRestartFollows
    // follows the link gives up and fails.
    static constexpr int kRestartFollows = 3;
    static constexpr MainQueue::Duration kFirstFollowPause = std::chrono::milliseconds(500);

    // The descriptor must not be null.
    BtLeConnection(ConnectionDelegate* delegate, std::shared_ptr<RadioDescriptor> radioDescriptor,
                   std::string discoveryString);
    // Does not disconnect the peripheral.
    ~BtLeConnection() override;

    // Sets state Connecting, then makes a fresh platform peripheral and asks the platform to
    // connect it; returns the platform's result. A connect the platform refuses sets state
    // Failed: no report would ever end the connecting. Starts the count of followed restarts
    // afresh.
    int32_t connect() override;
    // Sets state Disconnecting and asks the platform to end the link; when there is no platform
    // link left to end (it is gone already, or a restart is being waited for) the link is
    // disconnected at once.
    int32_t disconnect() override;
    // Returns 1 for an empty frame (nothing is written), else 0; failures reach the delegate as
    // apiWriteCompleted(false).
    int32_t writeApiData(const uint8_t* bytes, std::size_t length) override;
    int32_t sendShellData(const uint8_t* bytes, std::size_t length) override;
    int32_t handleStateChange(int32_t platformState) override;
    int32_t characteristicDiscovered(const std::string& serviceUuid,
                                     const std::string& characteristicUuid) override;
    int32_t characteristicWritten(uint32_t characteristicHash, bool success) override;
    int32_t characteristicUpdated(uint32_t characteristicHash, const uint8_t* bytes,
                                  std::size_t length) override;
    int32_t optionsUpdated(uint32_t characteristicHash) override;
    int32_t heartbeat() override;
    int32_t clearWriteQueue() override;
    void* platformPeripheral() override { return platformPeripheral_.load(); }
    int32_t initializeShell() override;

    // Characteristic operations of the initialisation steps. Each returns -1200 for a hash not
    // discovered on this link and -1001 without a platform peripheral, else the platform's
    // result (for a write, a write id of 1 or more).
    int32_t writeCharacteristic(uint32_t characteristicHash, const uint8_t* bytes, std::size_t length,
                                int32_t options);
    int32_t readCharacteristic(uint32_t characteristicHash);
    int32_t subscribeCharacteristic(uint32_t characteristicHash, bool enable);

    // Listeners are not owned; a listener removes itself before it is destroyed. Adding does
    // not look for duplicates; removing takes out the first equal entry.
    void addCharacteristicUpdatedListener(CharacteristicUpdatedListener* listener);
    void removeCharacteristicUpdatedListener(CharacteristicUpdatedListener* listener);
    void addCharacteristicWriteListener(CharacteristicWriteListener* listener);
    void removeCharacteristicWriteListener(CharacteristicWriteListener* listener);
    void addHeartbeatListener(HeartbeatListener* listener);
    void removeHeartbeatListener(HeartbeatListener* listener);
    void removeAllHeartbeatListeners();

    std::shared_ptr<RadioDescriptor> radioDescriptor() const { return radioDescriptor_; }
    void setPlatformPeripheral(void* peripheral);
    // Bytes after which a chunk is written with response; 0 until the platform link is up.
    uint32_t writeAckInterval() const { return writeAckInterval_.load(); }
    bool isWriting() const { return writeQueue_.isWriting(); }

    // Raised (on the main queue) when a characteristic's notification setting changed.
    Event<BtLeConnection, CharacteristicOptionsUpdatedEventArgs> CharacteristicOptionsUpdated;

private:
    static constexpr int32_t kBadArgument = -103;

    int32_t connectPlatform();
    int32_t followRestart();
    void pumpWrites(BtLeConnectionWriteQueue::Epoch epoch);
    bool writeChunk(const BtLeConnectionWriteQueue::Chunk& chunk);
    void platformLinkLost();
    int32_t writeShellPieces(const std::string& uuid, const uint8_t* bytes, std::size_t length);
    // The discovered UUID text of a hash; empty when the hash is 0 or not discovered.
    std::string discoveredUuid(uint32_t characteristicHash) const;
    // True for a role's hash: 0 stands for a role not discovered and never matches.
    static bool isRole(uint32_t characteristicHash, uint32_t roleHash);

    std::shared_ptr<RadioDescriptor> radioDescriptor_;
    std::atomic<void*> platformPeripheral_{nullptr};
    BtLeConnectionListeners<CharacteristicUpdatedListener> updatedListeners_;
    BtLeConnectionWriteQueue writeQueue_;
    std::atomic<uint32_t> writeAckInterval_{0};
    BtLeConnectionListeners<CharacteristicWriteListener> writeListeners_;
    BtLeConnectionListeners<HeartbeatListener> heartbeatListeners_;
    std::atomic<bool> shellInitialised_{false};
    int restartsFollowed_ = 0;
    MainQueueTimer restartFollow_;
};

}  // namespace kuldar
