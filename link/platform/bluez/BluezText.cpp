#include "link/platform/bluez/BluezText.h"

#include "link/platform/UuidText.h"

namespace kuldar {

std::string BluezText::uuid(const QBluetoothUuid& uuid) {
    return UuidText::normalised(uuid.toString(QUuid::WithoutBraces).toStdString());
}

QBluetoothUuid BluezText::uuidFrom(const std::string& text) {
    return QBluetoothUuid(QUuid::fromString(QString::fromStdString(UuidText::normalised(text))));
}

std::string BluezText::address(const QBluetoothAddress& address) {
    return UuidText::normalised(address.toString().toStdString());
}

// QBluetoothAddress reads some malformed texts as a real address; only the one layout counts.
QBluetoothAddress BluezText::addressFrom(const std::string& text) {
    const std::string normalised = UuidText::normalised(text);
    if (normalised.size() != 17 || !UuidText::isPeripheralIdentifier(normalised)) return {};
    return QBluetoothAddress(QString::fromStdString(normalised));
}

}  // namespace kuldar
