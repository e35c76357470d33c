#pragma once

#include "link/platform/BleAdvertisement.h"
#include "link/platform/BleCharacteristic.h"
#include "link/platform/BlePowerState.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kuldar {

// What a Bluetooth LE backend reports to the platform. The platform implements it.
//
// Every member may be called from any thread, also from inside a BleBackend call; the platform
// only copies the arguments and moves the work to the main queue, so a backend may hold its own
// locks while it reports. Identifiers and UUID texts may come in any letter case and with or
// without braces ("{0000180a-0000-1000-8000-00805f9b34fb}" is fine).
class BleBackendEvents {
public:
    virtual ~BleBackendEvents() = default;

    // The adapter's state changed. Needed only for changes after BleBackend::powerState().
    virtual void powerStateChanged(BlePowerState state) = 0;
    // Every advertisement while a scan runs, duplicates included.
    virtual void advertisementReceived(const BleAdvertisement& advertisement) = 0;

    // The outcome of BleBackend::connect, and any later loss of the link. Reporting a
    // disconnect twice is harmless.
    virtual void connected(const std::string& identifier) = 0;
    virtual void connectFailed(const std::string& identifier) = 0;
    virtual void disconnected(const std::string& identifier) = 0;

    // One report per service found by BleBackend::discoverServices, with all its characteristics.
    virtual void characteristicsDiscovered(const std::string& identifier, const std::string& serviceUuid,
                                           const std::vector<BleCharacteristic>& characteristics) = 0;
    // Completion of a write with response: exactly one per such write (success false when it
    // could not be done), in the order the writes were asked for. Writes without response are
    // never reported.
    virtual void characteristicWritten(const std::string& identifier, const std::string& serviceUuid,
                                       const std::string& characteristicUuid, bool success) = 0;
    // A notified or read value; success false when a read failed (the value is then empty).
    virtual void characteristicValue(const std::string& identifier, const std::string& serviceUuid,
                                     const std::string& characteristicUuid,
                                     const std::vector<std::uint8_t>& value, bool success) = 0;
    // Outcome of BleBackend::setNotify.
    virtual void notificationStateChanged(const std::string& identifier, const std::string& serviceUuid,
                                          const std::string& characteristicUuid, bool success) = 0;
};

}  // namespace kuldar
