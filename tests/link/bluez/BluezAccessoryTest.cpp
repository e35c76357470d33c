/*
 * Hands made-up BlueZ device property maps to BluezAccessory::from and checks which ones become
 * accessories and with what fields. No bus or adapter is involved. The tests start from the map
 * that device() builds and alter it, so that a refusal can be traced to the property that was
 * changed.
 */
#include "link/platform/bluez/BluezAccessory.h"

#include <QStringList>

#include <gtest/gtest.h>

using kuldar::BluezAccessory;

namespace {

const QString kSerialPort = QStringLiteral("00001101-0000-1000-8000-00805f9b34fb");

// Name and Alias differ, so a test can tell which of them was used, and the address is in lower
// case, so its conversion shows.
QVariantMap device(bool paired, const QStringList& uuids) {
    return {{QStringLiteral("Address"), QStringLiteral("c4:7e:11:22:33:44")},
            {QStringLiteral("Name"), QStringLiteral("SK-9F2A")},
            {QStringLiteral("Alias"), QStringLiteral("My robot")},
            {QStringLiteral("Paired"), paired},
            {QStringLiteral("UUIDs"), uuids}};
}

}  // namespace

TEST(BluezAccessory, APairedSerialPortDeviceSpeaksTheRobotProtocol) {
    // The serial port UUID comes second, so a match on the first entry alone would not do.
    const auto accessory = BluezAccessory::from(device(true, {QStringLiteral("0000110a-0000-1000-8000-00805f9b34fb"), kSerialPort}));
    ASSERT_TRUE(accessory);
    EXPECT_EQ(accessory->name, "SK-9F2A");
    EXPECT_EQ(accessory->address, "C4:7E:11:22:33:44");
    // The map holds no model number, so the field stays empty.
    EXPECT_EQ(accessory->modelNumber, "");
    EXPECT_EQ(accessory->protocols, std::vector<std::string>{"com.velmont.robotprotocol"});
}

TEST(BluezAccessory, OtherDevicesAreNoAccessories) {
    QVariantMap noAddress = device(true, {kSerialPort});
    noAddress.remove(QStringLiteral("Address"));
    // Each case lacks one condition: pairing, any service, the right service, and the address.
    const QVariantMap cases[] = {
        device(false, {kSerialPort}),
        device(true, {}),
        device(true, {QStringLiteral("0000110a-0000-1000-8000-00805f9b34fb")}),
        noAddress,
    };
    for (const QVariantMap& properties : cases) EXPECT_FALSE(BluezAccessory::from(properties));
}

TEST(BluezAccessory, FallsBackToTheAliasForItsName) {
    // The upper-case UUID also shows that services are matched whatever their letter case.
    QVariantMap properties = device(true, {kSerialPort.toUpper()});
    properties.remove(QStringLiteral("Name"));
    const auto accessory = BluezAccessory::from(properties);
    ASSERT_TRUE(accessory);
    EXPECT_EQ(accessory->name, "My robot");
}

// A paired device names itself: a name that would split the discovery string or the link's Mesk
// texts keeps it from being listed, as an advertised one does.
TEST(BluezAccessory, ANameTheLinksTextsCannotCarryIsNoAccessory) {
    for (const char* name : {"SK/9F2A", "SK;state=2", "robot)", "tab\there"}) {
        QVariantMap properties = device(true, {kSerialPort});
        properties.insert(QStringLiteral("Name"), QString::fromUtf8(name));
        EXPECT_FALSE(BluezAccessory::from(properties)) << name;
    }
}
