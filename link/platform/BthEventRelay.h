/*
 * Declares the adapter that stands between a backend's event interface and the platform's
 * handlers, holding nothing but two references and so needing no lock of its own.
 */
#pragma once

#include "link/platform/BleBackendEvents.h"

namespace kuldar {

// Reference members need no complete type, and including the platform's header here would make a
// cycle, as the platform has a relay as a member.
class BthPlatform;
class PlatformQueue;

// Takes a backend's reports on whatever thread they come, brings identifiers and UUIDs into the
// platform's spelling, and hands them to the platform on the main queue.
class BthEventRelay : public BleBackendEvents {
public:
    // The platform passes itself while still under construction, so nothing may be called through
    // the references here.
    BthEventRelay(BthPlatform& platform, PlatformQueue& queue) : platform_(platform), queue_(queue) {}

    void powerStateChanged(BlePowerState state) override;
    void advertisementReceived(const BleAdvertisement& advertisement) override;
    void connected(const std::string& identifier) override;
    void connectFailed(const std::string& identifier) override;
    void disconnected(const std::string& identifier) override;
    void characteristicsDiscovered(const std::string& identifier, const std::string& serviceUuid,
                                   const std::vector<BleCharacteristic>& characteristics) override;
    void characteristicWritten(const std::string& identifier, const std::string& serviceUuid,
                               const std::string& characteristicUuid, bool success) override;
    void characteristicValue(const std::string& identifier, const std::string& serviceUuid,
                             const std::string& characteristicUuid, const std::vector<std::uint8_t>& value,
                             bool success) override;
    void notificationStateChanged(const std::string& identifier, const std::string& serviceUuid,
                                  const std::string& characteristicUuid, bool success) override;

private:
    // Posted tasks reach the platform through this relay, so both have to outlive the queue's last
    // task.
    BthPlatform& platform_;
    PlatformQueue& queue_;
};

}  // namespace kuldar
