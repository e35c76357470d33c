#pragma once

#include "link/bridge/BtLeScanner.h"
#include "link/bridge/HostCallbacks.h"
#include "link/bridge/MeskRouter.h"
#include "link/bridge/ToyRegistry.h"
#include "link/toy/Toy.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace kuldar {

// The link core's one process-wide object behind the KCB_ flat interface: it starts and stops
// the core's services, owns the robots the host creates, routes the host's Mesk text and
// reports back through the host's callbacks.
//
// Threads. The host calls in from any thread while the platforms report on the main queue, so
// the bridge is held through shared ownership (whoever works with it keeps it alive) and its
// state is locked: the host's callbacks under the bridge's mutex (HostCallbacks), the robots
// under the registry's. No lock is held while the bridge calls the host or a robot. A robot's
// link is worked on the main queue only: robot work that a message asks for is posted there
// (postToyWork) and robots are destroyed there, except when the core stops, which happens on
// the caller of init and final.
class ConvenienceBridge : public std::enable_shared_from_this<ConvenienceBridge> {
public:
    static constexpr int32_t kInitSucceeded = 105;
    static constexpr int32_t kNotStarted = -1801;
    static constexpr int32_t kBadArgument = -1802;

    // Robot states the host hears of (toychangedstate), each standing for itself.
    static constexpr int32_t kReportedStates = 6;

    // A bridge with its route table filled and its scanner made; nothing runs yet.
    ConvenienceBridge();
    ~ConvenienceBridge();
    ConvenienceBridge(const ConvenienceBridge&) = delete;
    ConvenienceBridge& operator=(const ConvenienceBridge&) = delete;

    // KCB_init: stops the running bridge, starts a new one and installs it. 105, or the first
    // negative result of a start step (the bridge is installed all the same).
    static int32_t init();
    // KCB_final: stops the running bridge; afterwards there is none.
    static void final();
    // The running bridge, or null.
    static std::shared_ptr<ConvenienceBridge> instance();

    // The one way the core sends the host a Mesk text. Dropped while no Mesk callback is set.
    // Returns 0.
    int32_t sendMeskToHost(void* sender, const std::string& text);
    // The same through the running bridge; -1801 when there is none.
    static int32_t sendToHost(void* sender, const std::string& text);

    HostCallbacks& hostCallbacks() { return callbacks_; }
    BtLeScanner& scanner() { return *scanner_; }

    // The live robot of a handle, or null.
    std::shared_ptr<Toy> toy(void* handle) const { return objects_.find(handle); }
    // The first robot, in creation order, whose link has this platform handle; null when none.
    std::shared_ptr<Toy> findToy(void* platformPeripheral) const { return objects_.findByPeripheral(platformPeripheral); }
    // The live robots in creation order.
    std::vector<std::shared_ptr<Toy>> toys() const;
    // Runs the work on the main queue, after the work posted before it, when the handle still
    // names a live robot of this bridge then.
    void postToyWork(void* handle, std::function<void(Toy&)> work);

    int32_t sendMesk(void* object, const char* text, char** outReply, uint32_t* outReplyLength);
    int32_t sendCommandToToy(void* handle, uint8_t deviceId, uint8_t commandId, const uint8_t* data,
                             uint32_t length, uint8_t targetId);
    int32_t createObject(void** outHandle, int32_t objectType);
    int32_t destroyObject(void* handle, int32_t objectType);

    // Subscribers to the three events of each robot; they report robots that are still live.
    void handleToyChangedState(void* handle, const Toy::ChangedStateEventArgs& args);
    void handleToyReceivedResponse(void* handle, const Toy::ReceivedResponseEventArgs& args);
    void handleToyCommandFailed(void* handle, const Toy::CommandFailedEventArgs& args);

private:
    int32_t start();
    void stop();
    void* createToy();
    int32_t destroyToy(void* handle);
    void destroyRetired(void* handle);

    ToyRegistry objects_;
    HostCallbacks callbacks_;
    MeskRouter router_;
    std::shared_ptr<BtLeScanner> scanner_;
};

}  // namespace kuldar
