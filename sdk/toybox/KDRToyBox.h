#pragma once

#include "sdk/core/KDRDiscoveryInfo.h"
#include "sdk/core/KDRError.h"
#include "sdk/core/KDRMesk.h"
#include "sdk/core/KDRMeskReceived.h"
#include "sdk/core/KDRWeakSet.h"
#include "sdk/toybox/KDRToyFilter.h"
#include "sdk/toybox/KDRToyModelFactory.h"
#include "sdk/toybox/KDRToyStateListener.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

class KDRToy;

// The process's registry of robots: it has the link core scan for advertising robots, readies
// (connects) a robot by name, makes the robot's toy object by its toy type and owns it until the
// robot disconnects or fails to connect, and tells its listeners on the main queue when a robot
// is found, ready, failed to connect, corrupt or put away.
//
// It speaks to the core only in Mesk messages and hears the core's messages as a Mesk listener of
// the core bridge. Everything runs on the main queue, so its records need no lock.
//
// The core has one Bluetooth LE scanner: "stoplookfortoys" stops it for every scan at once, and a
// readied robot stops it too. The toy box's scan records follow what the core does, so a scan that
// the core has stopped can be started again with the same filter.
class KDRToyBox : public KDRMeskReceived, public std::enable_shared_from_this<KDRToyBox> {
public:
    // The process's toy box, made on first use with the toy classes of this build and kept for
    // the process. Safe to call from any thread; use it on the main queue.
    static KDRToyBox& sharedInstance();
    // A toy box of its own, listening to the core bridge: for tests, with the toy classes they
    // need.
    static std::shared_ptr<KDRToyBox> create(KDRToyModelFactory models);

    KDRToyBox(const KDRToyBox&) = delete;
    KDRToyBox& operator=(const KDRToyBox&) = delete;

    // Starts a scan for the filter; one already running for an equal filter only warns. While a
    // scan with another filter, or for a name, runs, the core cannot take a second filter: the
    // call is refused with a warning.
    void lookForToys(const KDRToyFilter& filter);
    // Stops the scan started with an equal filter.
    void stopLookingForToys(const KDRToyFilter& filter);
    // Same as connectToyByName.
    void readyToyWithName(const std::string& name);
    // Scans for that one name and readies the robot when it is found; no found event is told.
    // Other Bluetooth LE scans stop first. The name matches as the core's filter does: the
    // beginning of a robot's name, without regard to case.
    void connectToyByName(const std::string& name);
    // Creates the toy of a found robot and connects it; listeners hear toyReady or
    // toyFailedToConnectWithName.
    void readyToy(const KDRDiscoveryInfo& discoveryInfo);

    // Disconnect; the toy stays until the core reports the robot disconnected, then is dropped.
    void putAwayToy(const std::shared_ptr<KDRToy>& toy);
    void putAwayToyWithName(const std::string& name);
    void putAwayNativeToy(void* nativeToy);

    // A null listener is ignored.
    void addToyStateListener(const std::shared_ptr<KDRToyStateListener>& listener);
    void removeToyStateListener(const std::weak_ptr<KDRToyStateListener>& listener);

    // KDRMeskReceived: "toyfound", "toychangedstate" and "btscanfound"; the rest is ignored.
    void meskReceived(const KDRMesk& mesk, void* toy) override;
    void handleToyFound(const KDRMesk& mesk);
    void handleClassicToyFound(const KDRMesk& mesk);
    // States: 0 disconnected, 2 ready, 3 failed to connect, 5 main application corrupt; others
    // pass. A robot that disconnects before its listeners were told it is ready or corrupt, and
    // was not put away, failed to connect. A handle the toy box did not create is ignored.
    void handleToy(void* nativeToy, int32_t state);

    // When the application ends: stops listening and stops the core. The application calls it
    // on its will-terminate notification. Toys are not put away one by one.
    void appWillTerminate();

private:
    // Object type -> discover object, the classic one first: its scan is started first.
    using Handles = std::map<int32_t, void*, std::greater<>>;

    explicit KDRToyBox(KDRToyModelFactory models);

    // Scans.
    static std::vector<int32_t> discoverTypesOf(const KDRToyFilter& filter);
    bool createDiscoverObjects(const std::vector<int32_t>& types, Handles& created);
    void startScans(const KDRToyFilter& filter, const Handles& handles);
    void stopBluetoothLeScan();
    void bluetoothLeScanStopped();
    void stopClassicScan();
    void destroyDiscoverObject(void* handle, int32_t type);

    // Toys.
    bool isWantedByName(const std::string& found) const;
    bool isConnecting(const std::string& name) const;
    void* createNativeToy(const std::string& name);
    void keepAndConnect(const std::shared_ptr<KDRToy>& toy, void* nativeToy, const KDRDiscoveryInfo& discoveryInfo);
    std::shared_ptr<KDRToy> toyOf(void* nativeToy) const;
    void forget(void* nativeToy);
    void toyBecameReady(const std::shared_ptr<KDRToy>& toy);
    void readyLater(void* nativeToy, const std::shared_ptr<KDRToy>& toy);
    void toyFailed(void* nativeToy, const std::string& name);
    void toyDisconnected(void* nativeToy, const std::string& name);

    // Posts the call to each listener by its own main-queue task, after the toy box's own
    // bookkeeping for the event is done.
    void tellListeners(std::function<void(KDRToyStateListener&)> call) const;
    void tellFailedToConnect(const std::string& name, int32_t code, const std::string& text) const;
    int32_t send(const char* name, void* object = nullptr, const KDRMesk::Arguments& arguments = {}) const;

    const KDRToyModelFactory models_;

    std::map<std::string, std::shared_ptr<KDRToy>> toysByName_;
    std::map<void*, std::string> namesByNativeToy_;
    std::map<KDRToyFilter::Parameters, Handles> scannersByFilter_;
    std::map<std::string, void*> scannerByName_;
    std::set<void*> disconnectingToys_;
    std::set<void*> connectedToys_;  // told to the listeners as ready or corrupt
    void* classicDiscoverObject_ = nullptr;
    KDRWeakSet<KDRToyStateListener> toyStateListeners_;
};
