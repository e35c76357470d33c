#pragma once

#include "link/platform/MainQueueTimer.h"
#include "sdk/core/KDRMeskReceived.h"
#include "sdk/core/KDRWeakSet.h"

#include <memory>

class KDRMesk;

// The one owner of the firmware engine in the process: it starts and stops the engine, runs the
// engine's timed work 30 times a second while it runs, passes messages in, and hands each message
// the engine sends to every listener (meskReceived without a toy), each by its own task on the
// main queue, so that a listener is never called inside the engine.
//
// The engine and the link core cannot both own Bluetooth: only start the engine while the link
// core is stopped. Main queue only.
class KDRFirmwareCoreBridge {
public:
    // The process's bridge, never destroyed.
    static KDRFirmwareCoreBridge& sharedBridge();

    KDRFirmwareCoreBridge(const KDRFirmwareCoreBridge&) = delete;
    KDRFirmwareCoreBridge& operator=(const KDRFirmwareCoreBridge&) = delete;

    bool initialized() const { return initialized_; }

    // Starts the engine, takes its messages and starts the pump; only warns while it runs.
    void initFirmwareUpdaterCore();
    // Lets go of the engine's messages, stops the engine and the pump; only warns while stopped.
    void finalFirmwareUpdaterCore();
    // The engine's result is not used: the engine answers by message.
    void sendMesk(const KDRMesk& mesk);
    // Runs the engine's due work.
    void messagePump();

    // A null listener is ignored.
    void addMeskListener(const std::shared_ptr<KDRMeskReceived>& listener);
    void removeMeskListener(const std::weak_ptr<KDRMeskReceived>& listener);

    // A message text the engine sent (its callback's entry point).
    void engineSent(const char* text);

private:
    KDRFirmwareCoreBridge() = default;

    void schedulePump();

    bool initialized_ = false;
    KDRWeakSet<KDRMeskReceived> meskListeners_;
    kuldar::MainQueueTimer timer_;
};

// The callback the bridge registers with the engine; forwards to the shared bridge.
extern "C" void KDRFirmwareCoreBridge_meskCallback(const char* text);
