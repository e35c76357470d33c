#include "link/platform/bluez/BluezAdvertisement.h"

#include <gtest/gtest.h>

using kuldar::BluezAdvertisement;

namespace {

const char* const kRobotService = "22BB746F-2BA0-7554-2D72-61646C754B27";
const char* const kOtherService = "00010001-574F-4F20-4B75-6C6461722121";

QBluetoothDeviceInfo device(const QString& name, qint16 rssi, const QList<QBluetoothUuid>& services = {}) {
    QBluetoothDeviceInfo info(QBluetoothAddress(QStringLiteral("c4:7e:11:22:33:44")), name, 0);
    info.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    info.setRssi(rssi);
    info.setServiceUuids(services);
    return info;
}

}  // namespace

TEST(BluezAdvertisement, ReportsANamedDeviceByAddressWithItsSignalStrength) {
    const auto advertisement = BluezAdvertisement::from(device(QStringLiteral("SK-1234"), -56), {});
    ASSERT_TRUE(advertisement);
    EXPECT_EQ(advertisement->identifier, "C4:7E:11:22:33:44");
    EXPECT_EQ(advertisement->localName, "SK-1234");
    EXPECT_EQ(advertisement->peripheralName, "SK-1234");
    EXPECT_EQ(advertisement->rssi, -56);
}

TEST(BluezAdvertisement, AppliesTheScansServiceFilter) {
    const QBluetoothUuid robot(QString::fromLatin1(kRobotService).toLower());
    const struct {
        QList<QBluetoothUuid> advertised;
        std::vector<std::string> wanted;
        bool reported;
    } cases[] = {
        {{}, {}, true},
        {{robot}, {}, true},
        {{robot}, {kRobotService}, true},
        {{QBluetoothUuid(quint16(0x180F)), robot}, {kOtherService, kRobotService}, true},
        {{}, {kRobotService}, false},
        {{robot}, {kOtherService}, false},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(BluezAdvertisement::from(device(QStringLiteral("SK-1"), -60, c.advertised), c.wanted).has_value(),
                  c.reported);
    }
}

// BlueZ keeps devices it saw or paired earlier without a signal strength, and shows the address
// as the name of a device that has none.
TEST(BluezAdvertisement, LeavesOutWhatIsNoAdvertisementOfANamedDevice) {
    EXPECT_FALSE(BluezAdvertisement::from(device(QStringLiteral("SK-1234"), 0), {}));
    EXPECT_EQ(BluezAdvertisement::name(device(QStringLiteral("C4-7E-11-22-33-44"), -60)), "");
    EXPECT_EQ(BluezAdvertisement::name(device(QStringLiteral("c4:7e:11:22:33:44"), -60)), "");
    EXPECT_EQ(BluezAdvertisement::name(device(QStringLiteral("SK-1234"), -60)), "SK-1234");
    const auto nameless = BluezAdvertisement::from(device(QString(), -60), {});
    ASSERT_TRUE(nameless);
    EXPECT_EQ(nameless->peripheralName, "");  // the platform drops it
}

// A name comes from any device nearby: one that would split the discovery string or the link's
// Mesk texts is not reported, as the core treats the simulated robots' names.
TEST(BluezAdvertisement, LeavesOutNamesTheLinksTextsCannotCarry) {
    for (const char* name : {"ZU-X;state=2", "ZU-1/L-1/AA", "Y)", "'Q", "A=B", "tab\there", "q\"uote"}) {
        EXPECT_FALSE(BluezAdvertisement::from(device(QString::fromUtf8(name), -60), {})) << name;
    }
    EXPECT_TRUE(BluezAdvertisement::from(device(QStringLiteral("SK-12 ab_CD.é"), -60), {}));
}
