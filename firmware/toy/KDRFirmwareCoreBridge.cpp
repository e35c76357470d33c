/*
 * Links the firmware engine to the app's main queue. Messages go in as text through
 * fwu_handleMesk, some from callers and some from a timer that keeps the engine's own work moving.
 * Messages come out through a C callback, are parsed once and are posted to the listeners. The
 * engine must be started before the pump, and the callback is taken away before the engine is
 * stopped.
 */
#include "firmware/toy/KDRFirmwareCoreBridge.h"

#include "firmware/fwu.h"
#include "link/platform/MainQueue.h"
#include "sdk/core/KDRLogger.h"
#include "sdk/core/KDRMesk.h"

#include <chrono>
#include <string>
#include <string_view>

namespace {

const KDRLogger& log()
{
    return KDRLogger::loggerWithName("KDRFirmwareCoreBridge");
}

// 1/30 s as the single-precision value the engine's time-outs were tuned against.
constexpr std::chrono::nanoseconds pumpInterval{33'333'335};

constexpr const char* messagePumpText = "f:messagepump()";

}  // namespace

KDRFirmwareCoreBridge& KDRFirmwareCoreBridge::sharedBridge()
{
    // Never destroyed: its timer must not outlive the main queue at exit.
    static auto* const bridge = new KDRFirmwareCoreBridge();
    return *bridge;
}

void KDRFirmwareCoreBridge::initFirmwareUpdaterCore()
{
    if (initialized_) {
        log().logWarning("Already initialized");
        return;
    }
    fwu_init();
    fwu_setMeskCallback(&KDRFirmwareCoreBridge_meskCallback);
    schedulePump();
    log().logInfo("Initialized");
    initialized_ = true;
}

void KDRFirmwareCoreBridge::finalFirmwareUpdaterCore()
{
    if (!initialized_) {
        log().logWarning("Not initialized");
        return;
    }
    // Removed first, so that nothing the engine says while it shuts down reaches the listeners.
    fwu_setMeskCallback(nullptr);
    fwu_final();
    timer_.stop();
    log().logInfo("Finalized");
    initialized_ = false;
}

void KDRFirmwareCoreBridge::sendMesk(const KDRMesk& mesk)
{
    // The pump message is left out of the log, which it would otherwise fill.
    if (mesk.name() != "messagepump") {
        log().logInfo("Sending mesk: " + mesk.name());
    }
    fwu_handleMesk(mesk.string().c_str());
}

void KDRFirmwareCoreBridge::messagePump()
{
    fwu_handleMesk(messagePumpText);
}

// The timer fires once; each tick sets up the next before it pumps.
void KDRFirmwareCoreBridge::schedulePump()
{
    // Setting up the next tick first matters when pumping leads to finalFirmwareUpdaterCore(): its
    // timer_.stop() then also ends the tick just set up. In the other order the pump would be
    // started again after the stop.
    timer_.start(pumpInterval, [this] {
        schedulePump();
        messagePump();
    });
}

void KDRFirmwareCoreBridge::addMeskListener(const std::shared_ptr<KDRMeskReceived>& listener)
{
    meskListeners_.add(listener);
}

void KDRFirmwareCoreBridge::removeMeskListener(const std::weak_ptr<KDRMeskReceived>& listener)
{
    meskListeners_.remove(listener);
}

void KDRFirmwareCoreBridge::engineSent(const char* text)
{
    // A null text becomes an empty view, because building a string_view from a null pointer is
    // undefined.
    const std::string_view received = text ? std::string_view(text) : std::string_view();
    auto parsed = KDRMesk::initWithString(received);
    log().logInfo("Received mesk: " + std::string(received));
    if (!parsed) {
        return;
    }
    const auto mesk = std::make_shared<const KDRMesk>(std::move(*parsed));
    meskListeners_.forEach([&](const std::shared_ptr<KDRMeskReceived>& listener) {
        // The task holds the listener weakly, so one that goes away before its turn is skipped,
        // and the message is shared by all the tasks.
        kuldar::MainQueue::shared().post([weakListener = std::weak_ptr<KDRMeskReceived>(listener), mesk] {
            if (const auto alive = weakListener.lock()) {
                alive->meskReceived(*mesk);
            }
        });
    });
}

extern "C" void KDRFirmwareCoreBridge_meskCallback(const char* text)
{
    KDRFirmwareCoreBridge::sharedBridge().engineSent(text);
}
