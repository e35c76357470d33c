#pragma once

#include <QLowEnergyCharacteristic>

#include <cstdint>

namespace kuldar {

// QtBluetooth's characteristic properties as the GATT property byte the platform keeps.
class BluezGattProperties {
public:
    static std::uint32_t bits(QLowEnergyCharacteristic::PropertyTypes properties);
    // The client configuration value that switches the characteristic's updates on: notifications
    // where it offers them, else indications; empty when it offers neither.
    static QByteArray updatesOnValue(QLowEnergyCharacteristic::PropertyTypes properties);
};

}  // namespace kuldar
