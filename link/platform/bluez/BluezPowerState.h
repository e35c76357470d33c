#pragma once

#include "link/platform/BlePowerState.h"

#include <QBluetoothDeviceDiscoveryAgent>
#include <QBluetoothLocalDevice>

namespace kuldar {

// The adapter's state in the platform's terms, from what QtBluetooth tells of it.
class BluezPowerState {
public:
    // adapterPresent false: the system has no adapter (or no BlueZ) at all.
    static BlePowerState of(bool adapterPresent, QBluetoothLocalDevice::HostMode mode);
    // What a failed scan says of the adapter; `current` when it says nothing about it.
    static BlePowerState afterScanError(QBluetoothDeviceDiscoveryAgent::Error error, BlePowerState current);
};

}  // namespace kuldar
