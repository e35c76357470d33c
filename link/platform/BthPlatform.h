#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/BleHeartbeat.h"
#include "link/platform/BthCallbackSlot.h"
#include "link/platform/BthEventRelay.h"
#include "link/platform/BthLinkOrder.h"
#include "link/platform/BthRegistry.h"
#include "link/platform/Bthp.h"
#include "link/platform/PlatformQueue.h"

#include <cstdint>
#include <functional>
#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace kuldar {

// The process-wide Bluetooth LE platform behind the Bthp_ functions: the records the core holds
// by handle, the scan, write ids, the heartbeat and the single callback, over a BleBackend.
// Requests may come from any thread; the backend is driven and the callback called on the main
// queue only.
class BthPlatform {
public:
    static BthPlatform& instance();

    void installBackend(BleBackend* backend);
    // Back to the state of a fresh process, for tests: no records, callback, backend or
    // heartbeat; reports still on their way are dropped.
    void resetForTesting();

    void finalize();
    int setCallback(Bthp_Callback callback);
    Bthp_Callback callback() const;

    int createPeripheral(void** outPeripheral);
    int connect(void* peripheral, const char* discoveryString);
    int disconnect(void* peripheral);
    int destroyPeripheral(void* peripheral);
    int nextWriteId(void* peripheral);
    int writeCharacteristic(void* peripheral, const char* uuid, int writeFlags, const std::uint8_t* bytes,
                            std::uint32_t length);
    int readCharacteristic(void* peripheral, const char* uuid);
    int setCharacteristicOption(void* peripheral, const char* uuid, int option);
    int characteristicProperties(void* peripheral, const char* uuid);

    int createDiscover(void** outDiscover);
    void destroyDiscover(void* discover);
    int startScanning(void* discover, const char* commaSeparatedServiceUuids);
    int stopScanning(void* discover);

    int option(int option, std::intptr_t argument);
    // Switch-ons of the heartbeat not yet matched by a switch-off.
    std::int64_t heartbeatUsage() const { return heartbeat_.usageCount(); }
    // The adapter's state as the backend last reported it; unknown before its first report.
    BlePowerState powerState() const {
        std::lock_guard lock(mutex_);
        return powerState_;
    }

    // For a host's will-sleep and did-wake notifications.
    void receiveSleepNote();
    void receiveWakeNote();

    // The backend's reports, on the main queue (through BthEventRelay), in the platform's spelling.
    void handlePowerState(BlePowerState state);
    void handleAdvertisement(const BleAdvertisement& advertisement);
    void handleConnected(const std::string& identifier);
    void handleConnectFailed(const std::string& identifier);
    void handleDisconnected(const std::string& identifier);
    void handleCharacteristicsDiscovered(const std::string& identifier, const std::string& serviceUuid,
                                         const std::vector<BleCharacteristic>& characteristics);
    void handleCharacteristicWritten(const std::string& identifier, const std::string& uuid, bool success);
    void handleCharacteristicValue(const std::string& identifier, const std::string& uuid,
                                   const std::vector<std::uint8_t>& value, bool success);
    void handleNotificationState(const std::string& identifier, const std::string& uuid, bool success);

private:
    BthPlatform();

    int startDiscoveryLocked(void* discover);
    void stopDiscoveryLocked();
    int findCharacteristicLocked(void* peripheral, const char* uuid, BthPeripheral*& record,
                                 const BthPeripheral::Characteristic*& characteristic);
    // Runs the request on the main queue, in the order the requests were made.
    void postBackendLocked(std::function<void(BleBackend&)> request);
    void postError(int error);
    void deliverError(int error) const;
    void deliverStatus(void* peripheral, int status) const;
    void deliverForCharacteristic(int code, const std::string& identifier, const std::string& uuid,
                                  Bthp_CallbackArgs args);
    std::string nameLocked(const std::string& identifier) const;
    // The record that holds the identifier's link, else the newest of the identifier.
    void* linkHolderLocked(const std::string& identifier) const;
    // Reports to records of an identifier that has none any more are errors.
    void reportUnknownUnless(bool answered, const std::string& identifier);

    mutable std::mutex mutex_;
    BthRegistry registry_;
    BthLinkOrder linkOrder_;
    BleBackend* backend_ = nullptr;
    BlePowerState powerState_ = BlePowerState::Unknown;
    bool scanDelayed_ = false;
    std::int64_t discoveryCount_ = 0;
    void* curDiscover_ = nullptr;
    std::map<std::string, std::string> advertisedNames_;  // by identifier, for the log
    std::intptr_t bthLeLogMessageCallback_ = 0;

    BthCallbackSlot callback_;
    PlatformQueue queue_;
    BthEventRelay relay_;
    BleHeartbeat heartbeat_;
};

}  // namespace kuldar
