/*
 * Runs the core's life cycle and carries traffic between host and robots. init and final swap the
 * bridge in a mutex-guarded slot, and the flat interface takes a shared copy from there for each
 * call. Host text goes through the router and commands go straight to a robot, while robot events
 * come back through subscriptions that hold a weak bridge and a handle. Destroying a robot takes
 * two steps, retiring its handle on the caller's thread and releasing the robot in a task on the
 * main queue.
 */
#include "link/bridge/ConvenienceBridge.h"

#include "link/bridge/AnythingScannerFilter.h"
#include "link/bridge/BridgeBufferHandlers.h"
#include "link/bridge/BridgeCoreHandlers.h"
#include "link/bridge/BridgeDiscoveryStringHandlers.h"
#include "link/bridge/BridgeScanHandlers.h"
#include "link/bridge/BridgeScannerListener.h"
#include "link/bridge/BridgeToyHandlers.h"
#include "link/bridge/BtCoreCallback.h"
#include "link/bridge/BtLeCoreCallback.h"
#include "link/bridge/BtLeScanning.h"
#include "link/bridge/ScanTimeout.h"
#include "link/platform/Btp.h"
#include "link/platform/MainQueue.h"
#include "link/util/Log.h"

#include <cstdlib>
#include <cstring>
#include <mutex>
#include <random>
#include <utility>

namespace kuldar {

namespace {

// The mutex guards the pointer alone, not the bridge behind it; a caller holding a copy keeps its
// bridge alive after the slot has moved on.
struct InstanceSlot {
    std::mutex mutex;
    std::shared_ptr<ConvenienceBridge> bridge;
};

InstanceSlot& slot()
{
    static InstanceSlot instance;
    return instance;
}

std::shared_ptr<ConvenienceBridge> exchangeInstance(std::shared_ptr<ConvenienceBridge> bridge)
{
    InstanceSlot& current = slot();
    std::lock_guard lock(current.mutex);
    // The previous bridge is handed back so that it is stopped and released after the slot's mutex
    // is free. Stopping it under that mutex would deadlock as soon as something it calls asks for
    // instance().
    return std::exchange(current.bridge, std::move(bridge));
}

// Starting and stopping never overlap. Recursive, so that a host callback reached while the
// core stops cannot deadlock its own thread.
std::recursive_mutex& lifecycleMutex()
{
    static std::recursive_mutex mutex;
    return mutex;
}

uint32_t randomNumber()
{
    static std::mutex mutex;
    static std::minstd_rand generator(std::random_device{}());
    std::lock_guard lock(mutex);
    return static_cast<uint32_t>(generator());
}

void runOnMainQueue(std::function<void()> task)
{
    // With no main queue installed the task runs at once on the caller's thread, so its effects
    // are complete before the posting function returns.
    if (MainQueue::isInstalled()) {
        MainQueue::shared().post(std::move(task));
    } else {
        task();
    }
}

}  // namespace

ConvenienceBridge::ConvenienceBridge() : scanner_(std::make_shared<BtLeScanner>())
{
    scanner_->setFilter(std::make_unique<AnythingScannerFilter>());
    scanner_->addListener(&BridgeScannerListener::instance());
    router_.init();
    BridgeScanHandlers::install(router_, *this);
    BridgeDiscoveryStringHandlers::install(router_);
    BridgeToyHandlers::install(router_, *this);
    BridgeCoreHandlers::install(router_);
    BridgeBufferHandlers::install(router_);
}

ConvenienceBridge::~ConvenienceBridge() = default;

int32_t ConvenienceBridge::init()
{
    std::lock_guard lifecycle(lifecycleMutex());
    auto bridge = std::make_shared<ConvenienceBridge>();
    // The slot is emptied before the old bridge stops, so a call arriving during the changeover
    // gets -1801 and not a bridge that is half torn down.
    if (const auto previous = exchangeInstance(nullptr)) previous->stop();
    const int32_t result = bridge->start();
    exchangeInstance(std::move(bridge));
    // Success in start is 0 and becomes 105 here. A negative result passes through unchanged, and
    // the bridge stays in the slot, where the next init or final finds it and stops it.
    return result < 0 ? result : kInitSucceeded;
}

void ConvenienceBridge::final()
{
    std::lock_guard lifecycle(lifecycleMutex());
    if (const auto previous = exchangeInstance(nullptr)) previous->stop();
}

std::shared_ptr<ConvenienceBridge> ConvenienceBridge::instance()
{
    InstanceSlot& current = slot();
    std::lock_guard lock(current.mutex);
    return current.bridge;
}

// The bridge is installed only once it runs, so that no host thread meets it half started;
// what the platform reports while it starts (a held-back power state) finds no bridge, as the
// host could not have heard of it anyway.
int32_t ConvenienceBridge::start()
{
    int32_t result = BtLeCoreCallback::install();
    // A failed step ends the start, and the steps after it are not tried.
    if (result < 0) return result;
    result = BtCoreCallback::install();
    if (result < 0) return result;
    BridgeBufferHandlers::resetPool();
    return 0;
}

// Robots go first, while the platforms can still take their disconnects. The scan time-out
// belongs to this bridge's scan: left armed it would keep the heartbeat running and stop the
// next bridge's scan.
void ConvenienceBridge::stop()
{
    // Text sent from here on is dropped in sendMeskToHost. The response and failure callbacks stay
    // registered until the clear at the end.
    callbacks_.setMesk(nullptr);
    ScanTimeout::instance().cancel();
    {
        // The inner block keeps the guard alive for the whole loop and ends it before the
        // platforms are removed.
        const ToyRegistry::DestroyHere here;
        for (ToyRegistry::Entry& entry : objects_.takeAll()) entry.second.reset();
    }
    BridgeBufferHandlers::freePool();
    // Must come before BtLeCoreCallback::remove, which destroys the discover that this stop still
    // passes to the platform.
    stopScanningFor(scanner_.get());
    BtCoreCallback::remove();
    BtLeCoreCallback::remove();
    callbacks_.clear();
}

int32_t ConvenienceBridge::sendMeskToHost(void* sender, const std::string& text)
{
    Log_infoF("sending to convenience: %s", text.c_str());
    // Read once into a local, so the null test and the call see the same pointer even if another
    // thread clears the slot in between, and the host is called with the mutex released.
    const KCB_MeskCallback callback = callbacks_.mesk();
    if (callback == nullptr) return 0;
    Log_infoF("sending: %s", text.c_str());
    callback(sender, text.c_str());
    return 0;
}

int32_t ConvenienceBridge::sendToHost(void* sender, const std::string& text)
{
    const auto bridge = instance();
    return bridge ? bridge->sendMeskToHost(sender, text) : kNotStarted;
}

std::vector<std::shared_ptr<Toy>> ConvenienceBridge::toys() const
{
    std::vector<std::shared_ptr<Toy>> robots;
    for (ToyRegistry::Entry& entry : objects_.live()) robots.push_back(std::move(entry.second));
    return robots;
}

void ConvenienceBridge::postToyWork(void* handle, std::function<void(Toy&)> work)
{
    runOnMainQueue([bridge = weak_from_this(), handle, work = std::move(work)] {
        // Declared first so that it is destroyed last: if toy or self turns out to hold the last
        // reference, the robot still goes while the guard is in force.
        const ToyRegistry::DestroyHere here;
        const auto self = bridge.lock();
        if (const auto toy = self ? self->toy(handle) : nullptr) work(*toy);
    });
}

int32_t ConvenienceBridge::sendMesk(void* object, const char* text, char** outReply, uint32_t* outReplyLength)
{
    // A text longer than the router takes is refused whole: no need to copy more of it.
    const std::string request(text, strnlen(text, MeskRouter::kMaxTextLength + 1));
    std::string reply;
    const int32_t result = router_.route(object, request, reply);
    Log_infoF("KCB_sendMesk sent: %d", result);
    if (result < 0) return result;
    if (outReply != nullptr && !reply.empty()) {
        // Allocated with malloc because KCB_freeString releases it with free. The terminator is
        // copied but not counted: a reply of 5 characters takes 6 bytes and reports length 5. If
        // the allocation fails, the host's pointer is left as it was, though the length is still
        // stored.
        if (auto* copy = static_cast<char*>(std::malloc(reply.size() + 1))) {
            std::memcpy(copy, reply.c_str(), reply.size() + 1);
            *outReply = copy;
        }
    }
    if (outReplyLength != nullptr) *outReplyLength = static_cast<uint32_t>(reply.size());
    Log_infoF("KCB_sendMesk DONE: %s", request.c_str());
    return result;
}

int32_t ConvenienceBridge::sendCommandToToy(void* handle, uint8_t deviceId, uint8_t commandId, const uint8_t* data,
                                            uint32_t length, uint8_t targetId)
{
    const std::shared_ptr<Toy> robot = toy(handle);
    // Null data is accepted when length is 0. The check comes before nextSequence, so a refused
    // command uses up no sequence number.
    if (!robot || (data == nullptr && length > 0)) return kBadArgument;
    std::vector<uint8_t> bytes;
    if (length > 0) bytes.assign(data, data + length);
    Packet packet(deviceId, commandId, robot->nextSequence(), 2, std::move(bytes));
    // Without a target the packet is given neither address; with one it gets both target and
    // source.
    if (targetId != Packet::kNoAddress) {
        packet.setTargetId(targetId);
        packet.setSourceId(1);
    }
    return robot->sendPacket(packet);
}

int32_t ConvenienceBridge::createObject(void** outHandle, int32_t objectType)
{
    // Refuses types such as 0 and 4 up front, so the default case below can only mean
    // KCB_ObjectClassicDiscovery.
    if (objectType < KCB_ObjectBtLeDiscovery || objectType > KCB_ObjectClassicDiscovery) {
        Log_errorF("Could not create object!  Invalid object type: %i", objectType);
        return kBadArgument;
    }
    if (outHandle == nullptr) return kBadArgument;
    switch (objectType) {
    // The number lies between 1000 and 9999: a random 12345 leaves 3345 after the modulo and gives
    // 4345. It is not recorded and may repeat, so destroyObject has nothing to look up or release
    // for this type.
    case KCB_ObjectBtLeDiscovery:
        // The core scans with its one scanner; the host only needs a number to name its scan.
        *outHandle = reinterpret_cast<void*>(static_cast<uintptr_t>(1000 + randomNumber() % 9000));
        return 0;
    case KCB_ObjectToy:
        *outHandle = createToy();
        return 0;
    default:
        return Btp_createDiscover(outHandle);
    }
}

int32_t ConvenienceBridge::destroyObject(void* handle, int32_t objectType)
{
    switch (objectType) {
    case KCB_ObjectBtLeDiscovery: return 0;
    case KCB_ObjectToy: return destroyToy(handle);
    case KCB_ObjectClassicDiscovery: return Btp_destroyDiscover(handle);
    default:
        Log_errorF("Could not destroy object!  Invalid object type: %i", objectType);
        return kBadArgument;
    }
}

void* ConvenienceBridge::createToy()
{
    const std::shared_ptr<Toy> robot = ToyRegistry::makeToy();
    void* const handle = ToyRegistry::newHandle();
    // The subscribers hold the bridge weakly because the bridge owns the registry that owns the
    // robot; a shared pointer here would close a cycle and neither would be freed. What subscribe
    // returns is discarded, as nothing here unsubscribes.
    const std::weak_ptr<ConvenienceBridge> bridge = weak_from_this();
    static_cast<void>(robot->ChangedState.subscribe([bridge, handle](Toy&, const Toy::ChangedStateEventArgs& args) {
        if (const auto self = bridge.lock()) self->handleToyChangedState(handle, args);
    }));
    static_cast<void>(robot->ReceivedResponse.subscribe(
        [bridge, handle](Toy&, const Toy::ReceivedResponseEventArgs& args) {
            if (const auto self = bridge.lock()) self->handleToyReceivedResponse(handle, args);
        }));
    static_cast<void>(robot->CommandFailed.subscribe([bridge, handle](Toy&, const Toy::CommandFailedEventArgs& args) {
        if (const auto self = bridge.lock()) self->handleToyCommandFailed(handle, args);
    }));
    robot->setHostMessageSink([bridge, handle](Toy&, const std::string& text) {
        const auto self = bridge.lock();
        if (self && self->objects_.owns(handle)) self->sendMeskToHost(handle, text);
    });
    // Added last, when all subscribers and the sink are in place, so no live robot lacks its
    // reporting.
    objects_.add(handle, robot);
    return handle;
}

// The handle dies at once; the robot goes on the main queue, after the work posted for it.
int32_t ConvenienceBridge::destroyToy(void* handle)
{
    // Only a call whose retire succeeds posts the task; any other gets -1802 and leaves the queue
    // alone.
    if (!objects_.retire(handle)) return kBadArgument;
    runOnMainQueue([bridge = weak_from_this(), handle] {
        if (const auto self = bridge.lock()) self->destroyRetired(handle);
    });
    return 0;
}

void ConvenienceBridge::destroyRetired(void* handle)
{
    // Declared before the robot so that it is still in force when the robot's reference is
    // dropped.
    const ToyRegistry::DestroyHere here;
    std::shared_ptr<Toy> robot = objects_.takeRetired(handle);
    robot.reset();
}

void ConvenienceBridge::handleToyChangedState(void* handle, const Toy::ChangedStateEventArgs& args)
{
    if (!objects_.owns(handle)) return;
    // States 0 to 5 pass; 6 or a negative one is logged and not reported. State 2 reaches the host
    // as b:toychangedstate(state=2;).
    if (args.state < 0 || args.state >= kReportedStates) {
        Log_errorF("Unknown state for toy: %d (map had %i elements)", args.state, kReportedStates);
        return;
    }
    sendMeskToHost(handle, MeskRouter::write('b', "toychangedstate", MeskArguments{{"state", {std::to_string(args.state)}}}));
}

void ConvenienceBridge::handleToyReceivedResponse(void* handle, const Toy::ReceivedResponseEventArgs& args)
{
    if (!objects_.owns(handle)) return;
    const Packet& packet = args.packet;
    // A local copy, so the pointer given to the callbacks stays valid through the whole delivery.
    // With no data the length is 0 and the pointer may be null.
    const std::vector<uint8_t> data = packet.data();
    callbacks_.deliverApiResponse(handle, packet.deviceId(), packet.commandId(), data.data(),
                                  static_cast<uint32_t>(data.size()), packet.sourceId());
}

void ConvenienceBridge::handleToyCommandFailed(void* handle, const Toy::CommandFailedEventArgs& args)
{
    if (!objects_.owns(handle)) return;
    callbacks_.deliverCommandFailed(handle, args.deviceId, args.commandId, args.errorCode, args.sourceId);
}

}  // namespace kuldar
