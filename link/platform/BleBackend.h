#pragma once

#include "link/platform/BlePowerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

class BleBackendEvents;

// A Bluetooth LE central below the Bthp_ platform: the simulated robots, or a real adapter.
//
// The model is asynchronous: every request returns at once and its outcome arrives later through
// BleBackendEvents. Threads: powerState() and knowsPeripheral() may be called from any thread;
// every other member is called on the main queue only. A backend must not call Bthp_ functions
// from inside its members.
//
// Text the platform passes in is normalised: identifiers and UUIDs in upper case without braces
// (for example "22BB746F-2BA0-7554-2D72-61646C754B27" or "AA:BB:CC:DD:EE:FF"). Characteristics
// are named by service and characteristic UUID as the backend reported them in
// characteristicsDiscovered, upper-cased.
class BleBackend {
public:
    virtual ~BleBackend() = default;

    // Where to report; nullptr when the backend is being removed. After setEvents(nullptr) returns
    // the backend reports nothing more.
    virtual void setEvents(BleBackendEvents* events) = 0;

    virtual BlePowerState powerState() const = 0;
    // True when connect() with this identifier can work: the peripheral was seen by a scan or is
    // otherwise known to the system. Letter case of the identifier does not matter.
    virtual bool knowsPeripheral(const std::string& identifier) const = 0;

    // Scans for peripherals advertising any of the services (all peripherals when the list is
    // empty), reporting every advertisement. A new startScan replaces the running scan.
    virtual void startScan(const std::vector<std::string>& serviceUuids) = 0;
    virtual void stopScan() = 0;

    virtual void connect(const std::string& identifier) = 0;
    // Ends the link, or gives up a connect still under way.
    virtual void disconnect(const std::string& identifier) = 0;
    // Discovers every service of a connected peripheral and every characteristic of each.
    virtual void discoverServices(const std::string& identifier) = 0;

    virtual void write(const std::string& identifier, const std::string& serviceUuid,
                       const std::string& characteristicUuid, const std::vector<std::uint8_t>& value,
                       bool withResponse) = 0;
    virtual void read(const std::string& identifier, const std::string& serviceUuid,
                      const std::string& characteristicUuid) = 0;
    virtual void setNotify(const std::string& identifier, const std::string& serviceUuid,
                           const std::string& characteristicUuid, bool enabled) = 0;
};

}  // namespace kuldar

// Puts a backend below the Bluetooth LE platform (nullptr removes it). Not owned: the caller keeps
// it alive until it installs another one or nullptr. Call it on the main queue, or before anything
// runs there. The platform reads the backend's power state at once and reports it as the system's
// first power report.
void Bthp_installBackend(kuldar::BleBackend* backend);
