/*
 * Turns the property map of a BlueZ device into a classic accessory, or into nothing if it is
 * unpaired, lacks the serial port service or has an unsuitable name. A missing property reads as
 * empty or false, so an incomplete map is refused without a separate check.
 */
#include "link/platform/bluez/BluezAccessory.h"

#include "link/platform/UuidText.h"
#include "link/platform/bluez/BluezText.h"

#include <QStringList>

namespace kuldar {

std::optional<ClassicAccessory> BluezAccessory::from(const QVariantMap& deviceProperties) {
    const QBluetoothAddress address =
        BluezText::addressFrom(deviceProperties.value(QStringLiteral("Address")).toString().toStdString());
    if (address.isNull() || !deviceProperties.value(QStringLiteral("Paired")).toBool()) return std::nullopt;
    bool offersSerialPort = false;
    for (const QString& uuid : deviceProperties.value(QStringLiteral("UUIDs")).toStringList()) {
        // Normalised first, because the constant is upper case and the comparison is exact.
        offersSerialPort = offersSerialPort || UuidText::normalised(uuid.toStdString()) == kSerialPortUuid;
    }
    if (!offersSerialPort) return std::nullopt;
    QString name = deviceProperties.value(QStringLiteral("Name")).toString();
    if (name.isEmpty()) name = deviceProperties.value(QStringLiteral("Alias")).toString();
    // The name is the paired device's own choice, as an advertised one is.
    if (!BluezText::canTravel(name.toStdString())) return std::nullopt;
    // The model number stays empty, since none is read from the properties.
    return ClassicAccessory{name.toStdString(), {}, BluezText::address(address), {kRobotProtocol}};
}

}  // namespace kuldar
