#pragma once

#include "link/platform/BleAdvertisement.h"

#include <QBluetoothAddress>
#include <QBluetoothDeviceInfo>

#include <optional>
#include <string>
#include <vector>

namespace kuldar {

// Turns what BlueZ reports of a device during a scan into the platform's advertisement, or into
// nothing when it is not one the platform asked for.
class BluezAdvertisement {
public:
    // serviceUuids: the services the scan is for, normalised; empty for every device. BlueZ
    // scans without a service filter, so the filter is applied here.
    static std::optional<BleAdvertisement> from(const QBluetoothDeviceInfo& device,
                                                const std::vector<std::string>& serviceUuids);
    // The device's own name; empty when BlueZ only has the address to show for it.
    static std::string name(const QBluetoothDeviceInfo& device);
    static bool advertisesAny(const QBluetoothDeviceInfo& device, const std::vector<std::string>& serviceUuids);
};

}  // namespace kuldar
