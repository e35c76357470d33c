#pragma once

#include "link/platform/BleBackendEvents.h"
#include "link/platform/bluez/BluezEventGate.h"

#include <QBluetoothDeviceInfo>
#include <QLowEnergyController>
#include <QLowEnergyService>
#include <QObject>

#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

namespace kuldar {

// One Bluetooth LE link to a peripheral through QtBluetooth, from the connect request to its end.
// Lives on the thread that owns the backend. Every request whose outcome the platform waits for
// gets exactly one report, also when QtBluetooth cannot take it.
class BluezPeripheral : public QObject {
    Q_OBJECT
public:
    using Gate = BluezEventGate<BleBackendEvents>;

    // `ended` runs once the link is over (failed, lost or closed), after its report; the
    // peripheral deletes itself later, when its controller has let go of the device.
    BluezPeripheral(const QBluetoothDeviceInfo& device, std::string identifier, const Gate& gate,
                    std::function<void(BluezPeripheral&)> ended, QObject* parent);
    ~BluezPeripheral() override;

    const std::string& identifier() const { return identifier_; }
    bool isConnected() const { return stage_ == Stage::Connected; }

    void start();
    // Ends the link, or gives up the connect; reports the disconnect at once.
    void close();
    void discoverServices();
    void write(const std::string& serviceUuid, const std::string& characteristicUuid, const QByteArray& value,
               bool withResponse);
    void read(const std::string& serviceUuid, const std::string& characteristicUuid);
    void setNotify(const std::string& serviceUuid, const std::string& characteristicUuid, bool enabled);

private:
    enum class Stage { Connecting, Connected, Ended };
    // Requests waiting for their outcome, per service, oldest first (QtBluetooth answers in order).
    struct Waiting {
        std::deque<std::string> writes, reads, notifySwitches;
    };

    void controllerConnected();
    void controllerEnded();
    void controllerError(QLowEnergyController::Error error);
    void servicesFound();
    void watch(QLowEnergyService* service, const std::string& serviceUuid);
    void serviceStateChanged(const std::string& serviceUuid, QLowEnergyService::ServiceState state);
    void serviceError(const std::string& serviceUuid, QLowEnergyService::ServiceError error);
    void reportCharacteristics(const std::string& serviceUuid) const;
    void written(const std::string& serviceUuid, const QLowEnergyCharacteristic& characteristic);
    void valueRead(const std::string& serviceUuid, const QLowEnergyCharacteristic& characteristic,
                   const QByteArray& value);
    void notifySwitched(const std::string& serviceUuid);
    QLowEnergyService* usableService(const std::string& serviceUuid) const;
    void finish();

    std::string identifier_;
    const Gate& gate_;
    std::function<void(BluezPeripheral&)> ended_;
    QLowEnergyController* controller_;
    Stage stage_ = Stage::Connecting;
    std::map<std::string, QLowEnergyService*> services_;  // by normalised UUID; children of this
    std::map<std::string, Waiting> waiting_;
};

}  // namespace kuldar
