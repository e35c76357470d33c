/*
 * Checks how Qt's characteristic properties turn into the property bits of BleCharacteristic, and
 * which value switches a characteristic's updates on. Both are plain conversions, tested without a
 * device.
 */
#include "link/platform/bluez/BluezGattProperties.h"

#include "link/platform/BleCharacteristic.h"

#include <gtest/gtest.h>

using kuldar::BleCharacteristic;
using kuldar::BluezGattProperties;
using Property = QLowEnergyCharacteristic::PropertyType;

// Flags combine by OR. The last row has no named constants on the right: Qt's WriteSigned is 0x40
// and ExtendedProperty 0x80, which together give 0xC0.
TEST(BluezGattProperties, KeepsTheStandardBits) {
    const struct {
        QLowEnergyCharacteristic::PropertyTypes qt;
        std::uint32_t bits;
    } cases[] = {
        {Property::Unknown, 0},
        {Property::Broadcasting, BleCharacteristic::Broadcast},
        {Property::Read, BleCharacteristic::Read},
        {Property::WriteNoResponse, BleCharacteristic::WriteWithoutResponse},
        {Property::Write, BleCharacteristic::Write},
        {Property::Notify, BleCharacteristic::Notify},
        {Property::Indicate, BleCharacteristic::Indicate},
        {Property::Write | Property::WriteNoResponse | Property::Notify,
         BleCharacteristic::Write | BleCharacteristic::WriteWithoutResponse | BleCharacteristic::Notify},
        {Property::WriteSigned | Property::ExtendedProperty, 0xC0},
    };
    for (const auto& c : cases) EXPECT_EQ(BluezGattProperties::bits(c.qt), c.bits);
}

// The value is a 16-bit number with its low byte first, so 1 for notifications is 01 00 and 2 for
// indications is 02 00. Notifications win where both are offered, and an empty array means there
// is nothing to switch on.
TEST(BluezGattProperties, SwitchesUpdatesOnByTheKindOffered) {
    EXPECT_EQ(BluezGattProperties::updatesOnValue(Property::Notify), QByteArray::fromHex("0100"));
    EXPECT_EQ(BluezGattProperties::updatesOnValue(Property::Notify | Property::Indicate), QByteArray::fromHex("0100"));
    EXPECT_EQ(BluezGattProperties::updatesOnValue(Property::Indicate), QByteArray::fromHex("0200"));
    EXPECT_TRUE(BluezGattProperties::updatesOnValue(Property::Read | Property::Write).isEmpty());
}
