/*
 * Translates QtBluetooth's host mode and scan errors into the platform's power states, keeping
 * nothing between calls, so the caller passes in the state it already knows.
 */
#include "link/platform/bluez/BluezPowerState.h"

namespace kuldar {

BlePowerState BluezPowerState::of(bool adapterPresent, QBluetoothLocalDevice::HostMode mode) {
    if (!adapterPresent) return BlePowerState::Unsupported;
    // Connectable and discoverable modes both count as PoweredOn.
    return mode == QBluetoothLocalDevice::HostPoweredOff ? BlePowerState::PoweredOff : BlePowerState::PoweredOn;
}

BlePowerState BluezPowerState::afterScanError(QBluetoothDeviceDiscoveryAgent::Error error, BlePowerState current) {
    switch (error) {
    case QBluetoothDeviceDiscoveryAgent::PoweredOffError:
        return BlePowerState::PoweredOff;
    case QBluetoothDeviceDiscoveryAgent::MissingPermissionsError:
        return BlePowerState::Unauthorized;
    case QBluetoothDeviceDiscoveryAgent::InvalidBluetoothAdapterError:
    case QBluetoothDeviceDiscoveryAgent::UnsupportedPlatformError:
        return BlePowerState::Unsupported;
    default:
        // An input/output error, for one, leaves a PoweredOn adapter PoweredOn.
        return current;
    }
}

}  // namespace kuldar
