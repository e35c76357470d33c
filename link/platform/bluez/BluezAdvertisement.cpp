#include "link/platform/bluez/BluezAdvertisement.h"

#include "link/platform/bluez/BluezText.h"

#include <algorithm>
#include <string_view>

namespace kuldar {

// A record without a signal strength is BlueZ's memory of a device seen or paired earlier, not
// something heard now: reporting it would offer a robot that may be far away.
std::optional<BleAdvertisement> BluezAdvertisement::from(const QBluetoothDeviceInfo& device,
                                                         const std::vector<std::string>& serviceUuids) {
    if (!device.address().isNull() && device.rssi() != 0 && advertisesAny(device, serviceUuids)) {
        const std::string deviceName = name(device);
        if (!canTravel(deviceName)) return std::nullopt;
        return BleAdvertisement{BluezText::address(device.address()), deviceName, deviceName, device.rssi()};
    }
    return std::nullopt;
}

// Any device nearby chooses its own name. The name goes into the discovery string ("/" parts)
// and from there into the link's Mesk texts: a name holding one of their delimiters, or a
// control character, would split them elsewhere, so such a device is not reported.
bool BluezAdvertisement::canTravel(const std::string& name) {
    constexpr std::string_view kDelimiters = "/();,=\"'";
    return std::none_of(name.begin(), name.end(), [&](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F || kDelimiters.find(c) != std::string_view::npos;
    });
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
