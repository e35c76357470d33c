/*
 * Checks the two ways a power state is derived: from the adapter's presence and host mode, and
 * from the error that ended a scan. Both are table-driven and need no adapter.
 */
#include "link/platform/bluez/BluezPowerState.h"

#include <gtest/gtest.h>

using kuldar::BlePowerState;
using kuldar::BluezPowerState;
using Agent = QBluetoothDeviceDiscoveryAgent;

// Presence is decided first: without an adapter the mode does not matter, even a connectable one.
// With an adapter, each mode other than HostPoweredOff counts as on.
TEST(BluezPowerState, FollowsTheAdapter) {
    const struct {
        bool present;
        QBluetoothLocalDevice::HostMode mode;
        BlePowerState state;
    } cases[] = {
        {false, QBluetoothLocalDevice::HostPoweredOff, BlePowerState::Unsupported},
        {false, QBluetoothLocalDevice::HostConnectable, BlePowerState::Unsupported},
        {true, QBluetoothLocalDevice::HostPoweredOff, BlePowerState::PoweredOff},
        {true, QBluetoothLocalDevice::HostConnectable, BlePowerState::PoweredOn},
        {true, QBluetoothLocalDevice::HostDiscoverable, BlePowerState::PoweredOn},
        {true, QBluetoothLocalDevice::HostDiscoverableLimitedInquiry, BlePowerState::PoweredOn},
    };
    for (const auto& c : cases) EXPECT_EQ(BluezPowerState::of(c.present, c.mode), c.state);
}

// The second argument is the state known before the scan. Errors that tell nothing about power,
// such as an input/output error, leave it at PoweredOn.
TEST(BluezPowerState, LearnsFromAFailedScan) {
    const struct {
        Agent::Error error;
        BlePowerState state;
    } cases[] = {
        {Agent::PoweredOffError, BlePowerState::PoweredOff},
        {Agent::MissingPermissionsError, BlePowerState::Unauthorized},
        {Agent::InvalidBluetoothAdapterError, BlePowerState::Unsupported},
        {Agent::UnsupportedPlatformError, BlePowerState::Unsupported},
        {Agent::InputOutputError, BlePowerState::PoweredOn},
        {Agent::UnknownError, BlePowerState::PoweredOn},
    };
    for (const auto& c : cases) EXPECT_EQ(BluezPowerState::afterScanError(c.error, BlePowerState::PoweredOn), c.state);
}
