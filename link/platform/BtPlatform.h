#pragma once

#include "link/platform/BtDiscover.h"
#include "link/platform/BtEventRelay.h"
#include "link/platform/BtPeripheral.h"
#include "link/platform/Btp.h"
#include "link/platform/ClassicBackend.h"
#include "link/platform/PlatformQueue.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kuldar {

// The process-wide classic Bluetooth platform behind the Btp_ functions: discovery of the
// accessories connected to the system and one byte-stream session per peripheral record, over a
// ClassicBackend. Requests may come from any thread; sessions are driven and the callback called
// on the main queue only.
class BtPlatform {
public:
    using SessionId = ClassicBackend::SessionId;

    static BtPlatform& instance();

    void installBackend(ClassicBackend* backend);
    // Back to the state of a fresh process, for tests; reports still on their way are dropped.
    void resetForTesting();

    int setCallback(Btp_Callback callback);
    Btp_Callback callback() const;

    int createDiscover(void** outDiscover);
    int destroyDiscover(void* discover);
    int startDiscovery(void* discover);
    int stopDiscovery(void* discover);

    int createPeripheral(void** outPeripheral);
    int connect(void* peripheral, const char* discoveryString);
    int disconnect(void* peripheral);
    int write(void* peripheral, const std::uint8_t* bytes, std::uint32_t length);

    // The backend's reports, on the main queue (through BtEventRelay).
    void handleAccessoryConnected(const ClassicAccessory& accessory);
    void handleAccessoryDisconnected(const std::string& address);
    void handleSessionOpened(SessionId session);
    void handleBytesReceived(SessionId session, const std::vector<std::uint8_t>& bytes);
    void handleSpaceAvailable(SessionId session);
    void handleSessionEnded(SessionId session, bool error);

private:
    BtPlatform();

    void stopDiscoveryLocked(void* discover);
    void processConnect(const ClassicAccessory& accessory);
    void openSession(void* peripheral, const std::string& address, const std::string& protocol);
    void release(void* peripheral, const std::shared_ptr<BtPeripheral>& record);
    void writeOut(void* peripheral);
    void closeSessionOf(void* peripheral);
    bool closeSessionLocked(BtPeripheral& record);
    void* peripheralForSession(SessionId session) const;
    void deliver(int code, void* object, const Btp_CallbackArgs& args) const;
    void deliverStatus(void* peripheral, int status) const;

    mutable std::mutex mutex_;
    std::int64_t nextBtId_ = 0;
    std::map<void*, BtDiscover> discoverArray_;
    std::map<void*, std::shared_ptr<BtPeripheral>> peripheralArray_;
    void* curDiscover_ = nullptr;
    bool observing_ = false;
    // Addresses reported found since discovery started and not gone since: an accessory's
    // "connected" event still queued when discovery listed it reports it only once.
    std::set<std::string> announced_;
    SessionId lastSession_ = 0;
    ClassicBackend* backend_ = nullptr;
    Btp_Callback btCallback_ = nullptr;

    PlatformQueue queue_;
    BtEventRelay relay_;
};

}  // namespace kuldar
