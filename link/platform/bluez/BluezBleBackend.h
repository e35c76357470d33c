#pragma once

#include "link/platform/BleBackend.h"
#include "link/platform/BleBackendEvents.h"
#include "link/platform/bluez/BluezEventGate.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothDeviceInfo>
#include <QBluetoothLocalDevice>
#include <QObject>

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <vector>

namespace kuldar {

class BluezPeripheral;

// The Bluetooth LE central of the system's default adapter, through QtBluetooth over BlueZ.
// Its Qt objects belong to the thread that creates it; requests from other threads are moved
// there. Without an adapter (or without BlueZ) it reports Bluetooth as not supported.
class BluezBleBackend : public QObject, public BleBackend {
    Q_OBJECT
public:
    explicit BluezBleBackend(QObject* parent = nullptr);
    ~BluezBleBackend() override;

    void setEvents(BleBackendEvents* events) override;
    BlePowerState powerState() const override;
    bool knowsPeripheral(const std::string& identifier) const override;
    void startScan(const std::vector<std::string>& serviceUuids) override;
    void stopScan() override;
    void connect(const std::string& identifier) override;
    void disconnect(const std::string& identifier) override;
    void discoverServices(const std::string& identifier) override;
    void write(const std::string& identifier, const std::string& serviceUuid, const std::string& characteristicUuid,
               const std::vector<std::uint8_t>& value, bool withResponse) override;
    void read(const std::string& identifier, const std::string& serviceUuid,
              const std::string& characteristicUuid) override;
    void setNotify(const std::string& identifier, const std::string& serviceUuid,
                   const std::string& characteristicUuid, bool enabled) override;

private:
    void onOwnerThread(std::function<void()> task);
    void hostModeChanged(QBluetoothLocalDevice::HostMode mode);
    void changePowerState(BlePowerState state);
    void scanFailed(QBluetoothDeviceDiscoveryAgent::Error error);
    void deviceSeen(const QBluetoothDeviceInfo& device);
    void startAgent();
    void connectNow(const std::string& identifier);
    void peripheralEnded(BluezPeripheral& peripheral);
    BluezPeripheral* peripheral(const std::string& identifier) const;

    BluezEventGate<BleBackendEvents> gate_;
    QBluetoothLocalDevice* adapter_ = nullptr;  // none when the system has no adapter
    QBluetoothDeviceDiscoveryAgent* agent_ = nullptr;

    mutable std::mutex mutex_;  // guards power_ and seenIds_, which any thread may ask about
    BlePowerState power_ = BlePowerState::Unsupported;
    std::set<std::string> seenIds_;

    bool scanning_ = false;
    std::vector<std::string> scanServices_;
    std::map<std::string, QBluetoothDeviceInfo> seen_;     // by identifier
    std::map<std::string, BluezPeripheral*> peripherals_;  // by identifier; children of this
};

}  // namespace kuldar
