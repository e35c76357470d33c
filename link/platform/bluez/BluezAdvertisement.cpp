#include "link/platform/bluez/BluezAdvertisement.h"

#include "link/platform/bluez/BluezText.h"

#include <algorithm>

namespace kuldar {

// A record without a signal strength is BlueZ's memory of a device seen or paired earlier, not
// something heard now: reporting it would offer a robot that may be far away.
std::optional<BleAdvertisement> BluezAdvertisement::from(const QBluetoothDeviceInfo& device,
                                                         const std::vector<std::string>& serviceUuids) {
    if (!device.address().isNull() && device.rssi() != 0 && advertisesAny(device, serviceUuids)) {
        const std::string deviceName = name(device);
        if (!BluezText::canTravel(deviceName)) return std::nullopt;
        return BleAdvertisement{BluezText::address(device.address()), deviceName, deviceName, device.rssi()};
    }
    return std::nullopt;
}

// BlueZ names a device without a name of its own after its address ("AA-BB-CC-DD-EE-FF").
std::string BluezAdvertisement::name(const QBluetoothDeviceInfo& device) {
    QString name = device.name();
    if (QString(name).replace(QLatin1Char('-'), QLatin1Char(':')).compare(device.address().toString(),
                                                                           Qt::CaseInsensitive) == 0) {
        name.clear();
    }
    return name.toStdString();
}

bool BluezAdvertisement::advertisesAny(const QBluetoothDeviceInfo& device,
                                       const std::vector<std::string>& serviceUuids) {
    if (serviceUuids.empty()) return true;
    const QList<QBluetoothUuid> advertised = device.serviceUuids();
    return std::any_of(advertised.begin(), advertised.end(), [&](const QBluetoothUuid& uuid) {
        return std::find(serviceUuids.begin(), serviceUuids.end(), BluezText::uuid(uuid)) != serviceUuids.end();
    });
}

}  // namespace kuldar
