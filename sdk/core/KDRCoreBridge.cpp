/*
 * Runs the link core's lifecycle and carries calls between the toy layer and the core's C
 * functions. Creating the shared bridge starts the core through initBridge, which also registers
 * the host callbacks; final undoes both, and a later initBridge can start the core again. A
 * process-wide flag records whether the core runs, and one mutex keeps starts and stops from
 * overlapping. Commands and object calls go straight down without looking at that flag.
 */
#include "sdk/core/KDRCoreBridge.h"

#include "link/bridge/KCB.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMesk.h"

#include <atomic>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRCoreBridge");
}

// The logging switch reaches the core through the bridge from the program's start, before
// anything else has asked for the bridge.
[[maybe_unused]] const bool loggerConnected = [] {
    KDRCoreBridge::connectLogger();
    return true;
}();

}  // namespace

KDRCoreBridge& KDRCoreBridge::sharedBridge()
{
    // Never destroyed: toys and listeners may still reach it while the process exits.
    static KDRCoreBridge* const bridge = new KDRCoreBridge;
    return *bridge;
}

std::atomic<bool>& KDRCoreBridge::coreStarted()
{
    // A function-local static is built on first use, so the flag is ready even when another file's
    // static initializer creates the bridge before main.
    static std::atomic<bool> started{false};
    return started;
}

void KDRCoreBridge::connectLogger()
{
    // The bridge is looked up when a message is sent, not here, so installing the sender does not
    // start the core.
    KDRLogger::setMeskSender([](const KDRMesk& mesk) { sharedBridge().sendMesk(mesk, nullptr); });
}

KDRCoreBridge::KDRCoreBridge()
{
    initBridge();
}

void KDRCoreBridge::initBridge()
{
    // Checking and setting the flag under one lock keeps two concurrent callers from both running
    // KCB_init.
    std::lock_guard lock(lifecycleMutex_);
    if (coreStarted()) {
        return;
    }
    coreStarted() = true;
    KCB_init();
    KCB_setMeskCallback(&KDRCoreBridge_meskCallback);
    KCB_addCommandFailedCallback(&KDRCoreBridge_commandFailedCallback);
    KCB_addApiResponseCallback(&KDRCoreBridge_apiResponseCallback);
    log().logInfo("Initialized");
}

void KDRCoreBridge::final()
{
    std::lock_guard lock(lifecycleMutex_);
    if (!coreStarted()) {
        return;
    }
    // Callbacks come off before the core stops, and the flag drops last: until then a second
    // initBridge waits on the lock.
    KCB_clearMeskCallback(&KDRCoreBridge_meskCallback);
    KCB_removeCommandFailedCallback(&KDRCoreBridge_commandFailedCallback);
    KCB_removeApiResponseCallback(&KDRCoreBridge_apiResponseCallback);
    KCB_final();
    coreStarted() = false;
    log().logInfo("Finalized");
}

void KDRCoreBridge::cleanup()
{
    meskListeners_.removeAll();
}

void KDRCoreBridge::sendCommandToToy(void* toy, uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                                     uint8_t target)
{
    // An empty payload goes down as length 0, and its pointer may then be null.
    KCB_sendCommandToToy(toy, device, command, data.data(), static_cast<uint32_t>(data.size()), target);
}

int32_t KDRCoreBridge::createObject(void** handle, int32_t type)
{
    log().logInfo("Creating object");
    return KCB_createObject(handle, type);
}

void KDRCoreBridge::destroyObject(void* handle, int32_t type)
{
    log().logInfo("Destroying object");
    KCB_destroyObject(handle, type);
}

void KDRCoreBridge::addAPIHandlerListener(const std::shared_ptr<KDRAPIHandler>& listener)
{
    APIListeners_.add(listener);
}

void KDRCoreBridge::removeAPIHandlerListener(const std::weak_ptr<KDRAPIHandler>& listener)
{
    APIListeners_.remove(listener);
}

void KDRCoreBridge::addMeskListener(const std::shared_ptr<KDRMeskReceived>& listener)
{
    meskListeners_.add(listener);
}

void KDRCoreBridge::removeMeskListener(const std::weak_ptr<KDRMeskReceived>& listener)
{
    meskListeners_.remove(listener);
}
