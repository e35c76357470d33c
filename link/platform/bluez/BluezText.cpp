#include "link/platform/bluez/BluezText.h"

#include "link/bridge/BridgeMessageText.h"
#include "link/platform/UuidText.h"

#include <algorithm>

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

// The Mesk delimiters are the core's own check on what it reports; the "/" splits the discovery
// string before the core sees it.
bool BluezText::canTravel(const std::string& name) {
    const bool control = std::any_of(name.begin(), name.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x20 || byte == 0x7F;
    });
    return !control && name.find('/') == std::string::npos && BridgeMessageText::isPlainValue(name);
}

}  // namespace kuldar
