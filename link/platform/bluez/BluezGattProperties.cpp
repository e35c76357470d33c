/*
 * Turns QtBluetooth's property flags into a number and picks the descriptor value that switches
 * updates on, without keeping any state.
 */
#include "link/platform/bluez/BluezGattProperties.h"

namespace kuldar {

std::uint32_t BluezGattProperties::bits(QLowEnergyCharacteristic::PropertyTypes properties) {
    // Drops flags above the low eight bits.
    return static_cast<std::uint32_t>(properties.toInt()) & 0xFFu;
}

QByteArray BluezGattProperties::updatesOnValue(QLowEnergyCharacteristic::PropertyTypes properties) {
    if (properties.testFlag(QLowEnergyCharacteristic::Notify)) return QByteArray::fromHex("0100");
    if (properties.testFlag(QLowEnergyCharacteristic::Indicate)) return QByteArray::fromHex("0200");
    return {};
}

}  // namespace kuldar
