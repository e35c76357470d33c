#pragma once

#include "link/platform/bluez/BluezBleBackend.h"
#include "link/platform/bluez/BluezClassicBackend.h"
#include "link/platform/bluez/BluezSleepWatcher.h"

namespace kuldar {

// The system's Bluetooth under both platforms, with the system's sleep and wake passed to the
// Bluetooth LE platform. Create it on the main queue's thread after the main queue is installed.
class BluezBackends {
public:
    BluezBackends();
    ~BluezBackends();
    BluezBackends(const BluezBackends&) = delete;
    BluezBackends& operator=(const BluezBackends&) = delete;

    BluezBleBackend& ble() { return ble_; }
    BluezClassicBackend& classic() { return classic_; }
    // Puts the two backends below the Bluetooth platforms; the destructor takes them out again.
    void install();
    void uninstall();

private:
    BluezBleBackend ble_;
    BluezClassicBackend classic_;
    BluezSleepWatcher sleepWatcher_;
    bool installed_ = false;
};

}  // namespace kuldar
