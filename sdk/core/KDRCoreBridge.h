#pragma once

#include "sdk/core/KDRAPIHandler.h"
#include "sdk/core/KDRMeskReceived.h"
#include "sdk/core/KDRWeakSet.h"

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

class KDRMesk;

// The toy layer's one door into the robot link core: it starts and stops the core, registers
// the core's three host callbacks, sends commands and Mesk text down, creates and destroys the
// core's native objects, and fans out what the core reports: responses and failures to every
// API listener (the toys), synchronously on the reporting thread; Mesk messages to every Mesk
// listener (the toy box, the firmware updater), each by its own task on the main queue.
// It holds no robot state. Both listener sets hold their members weakly.
//
// The toy layer's logging switch (KDRLogger::enableLogging) sends its "setlogs" message through
// the shared bridge, and the first switch creates the bridge, which starts the core. So a
// program must have its main queue installed before it first switches logging.
class KDRCoreBridge {
public:
    // Object types of createObject and destroyObject.
    enum ObjectType : int32_t {
        btLeDiscoveryObject = 1,
        toyObject = 2,
        classicDiscoveryObject = 3,
    };

    // The process's bridge. The first call creates it, which starts the core; it is never
    // destroyed. Safe from any thread.
    static KDRCoreBridge& sharedBridge();

    // Routes KDRLogger's switch through the shared bridge (see above). Done once when the program
    // starts; call it again after something else took the logger's sender.
    static void connectLogger();

    KDRCoreBridge(const KDRCoreBridge&) = delete;
    KDRCoreBridge& operator=(const KDRCoreBridge&) = delete;

    // Starts the core and registers the callbacks; nothing while it runs. A restart keeps both
    // listener sets. initBridge and final belong on the main queue.
    void initBridge();
    // Unregisters the callbacks and stops the core (destroying every native object); nothing
    // while it is stopped.
    void final();
    // Removes every Mesk listener; the API listeners stay.
    void cleanup();

    // Target 255 addresses no particular processor. The core's result is dropped. Does not check
    // that the core runs.
    void sendCommandToToy(void* toy, uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                          uint8_t target);
    // Sends the message to the native object (null: the core's own bridge). The core's result,
    // -1 while the core is stopped. When outString is given, it receives the core's reply, or
    // none when there is none; while the core is stopped it is left as it was.
    int32_t sendMesk(const KDRMesk& mesk, void* object, std::optional<std::string>* outString = nullptr);
    int32_t createObject(void** handle, int32_t type);
    void destroyObject(void* handle, int32_t type);

    void addAPIHandlerListener(const std::shared_ptr<KDRAPIHandler>& listener);
    void removeAPIHandlerListener(const std::weak_ptr<KDRAPIHandler>& listener);
    // A null listener is ignored.
    void addMeskListener(const std::shared_ptr<KDRMeskReceived>& listener);
    void removeMeskListener(const std::weak_ptr<KDRMeskReceived>& listener);

    // Entry points of the core's callbacks below, called on the core's reporting thread.
    // toy:didSendMesk: parses the text (only when there is a Mesk listener) and posts it to every
    // Mesk listener on the main queue; returns 0 before any listener has run.
    int32_t toy(void* object, const char* text);
    void commandFailedCallback(void* toy, uint8_t device, uint8_t command, uint8_t responseCode,
                               uint8_t source);
    void apiResponseReceivedCallback(void* toy, uint8_t device, uint8_t command, const std::vector<uint8_t>& data,
                                     uint8_t source);

private:
    KDRCoreBridge();

    // Whether the core runs. It belongs to the process, like the core itself, not to the object.
    static std::atomic<bool>& coreStarted();

    std::mutex lifecycleMutex_;
    KDRWeakSet<KDRMeskReceived> meskListeners_;
    KDRWeakSet<KDRAPIHandler> APIListeners_;
};

// The host callbacks the bridge registers with the core; each forwards to the shared bridge and
// returns 0.
extern "C" {
int KDRCoreBridge_meskCallback(void* object, const char* text);
int KDRCoreBridge_commandFailedCallback(void* toy, uint8_t device, uint8_t command, uint8_t responseCode,
                                        uint8_t source);
// Copies the payload once; the copy is what every toy sees.
int KDRCoreBridge_apiResponseCallback(void* toy, uint8_t device, uint8_t command, const uint8_t* data,
                                      uint32_t length, uint8_t source);
}
