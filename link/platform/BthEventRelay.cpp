/*
 * Turns each backend report into a task on the platform's queue that calls the matching handler.
 * The arguments come by reference and may be gone when the task runs, so each task owns copies.
 * Spelling is normalised before the post, on the reporting thread, which lets the handlers compare
 * identifiers and UUIDs as plain strings.
 */
#include "link/platform/BthEventRelay.h"

#include "link/platform/BthPlatform.h"
#include "link/platform/PlatformQueue.h"
#include "link/platform/UuidText.h"

namespace kuldar {

void BthEventRelay::powerStateChanged(BlePowerState state) {
    queue_.post([this, state] { platform_.handlePowerState(state); });
}

void BthEventRelay::advertisementReceived(const BleAdvertisement& advertisement) {
    // The parameter is const, so the identifier is rewritten in a copy, which then moves into the
    // task; the other fields go on as the backend gave them.
    BleAdvertisement copy = advertisement;
    copy.identifier = UuidText::normalised(copy.identifier);
    queue_.post([this, copy = std::move(copy)] { platform_.handleAdvertisement(copy); });
}

void BthEventRelay::connected(const std::string& identifier) {
    queue_.post([this, id = UuidText::normalised(identifier)] { platform_.handleConnected(id); });
}

void BthEventRelay::connectFailed(const std::string& identifier) {
    queue_.post([this, id = UuidText::normalised(identifier)] { platform_.handleConnectFailed(id); });
}

void BthEventRelay::disconnected(const std::string& identifier) {
    queue_.post([this, id = UuidText::normalised(identifier)] { platform_.handleDisconnected(id); });
}

void BthEventRelay::characteristicsDiscovered(const std::string& identifier, const std::string& serviceUuid,
                                              const std::vector<BleCharacteristic>& characteristics) {
    std::vector<BleCharacteristic> copy = characteristics;
    // Platform lookups normalise the caller's UUID before hashing it, so these have to be in the
    // same spelling to match.
    for (BleCharacteristic& characteristic : copy) characteristic.uuid = UuidText::normalised(characteristic.uuid);
    queue_.post([this, id = UuidText::normalised(identifier), service = UuidText::normalised(serviceUuid),
                 copy = std::move(copy)] { platform_.handleCharacteristicsDiscovered(id, service, copy); });
}

// The service UUID stays unnamed here and in the two reports below, since it is not passed on: the
// platform keys a peripheral's characteristics by the characteristic's hash alone.
void BthEventRelay::characteristicWritten(const std::string& identifier, const std::string&,
                                          const std::string& characteristicUuid, bool success) {
    queue_.post([this, id = UuidText::normalised(identifier), uuid = UuidText::normalised(characteristicUuid),
                 success] { platform_.handleCharacteristicWritten(id, uuid, success); });
}

void BthEventRelay::characteristicValue(const std::string& identifier, const std::string&,
                                        const std::string& characteristicUuid,
                                        const std::vector<std::uint8_t>& value, bool success) {
    queue_.post([this, id = UuidText::normalised(identifier), uuid = UuidText::normalised(characteristicUuid),
                 value, success] { platform_.handleCharacteristicValue(id, uuid, value, success); });
}

void BthEventRelay::notificationStateChanged(const std::string& identifier, const std::string&,
                                             const std::string& characteristicUuid, bool success) {
    queue_.post([this, id = UuidText::normalised(identifier), uuid = UuidText::normalised(characteristicUuid),
                 success] { platform_.handleNotificationState(id, uuid, success); });
}

}  // namespace kuldar
