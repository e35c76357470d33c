// What BlueZ reports, as the backend turns it into the platform's terms: a device seen during a
// scan (name, address, signal strength, advertised services), a characteristic's properties, and
// UUID and address texts. The input is cut into those fields. Whatever a device nearby
// advertises, an advertisement that is reported carries a name the link's texts can hold, and
// texts read back as they were written.
#include "fuzz/FuzzSupport.h"
#include "link/platform/bluez/BluezAccessory.h"
#include "link/platform/bluez/BluezAdvertisement.h"
#include "link/platform/bluez/BluezGattProperties.h"
#include "link/platform/bluez/BluezText.h"

#include <QBluetoothDeviceInfo>

#include <string>
#include <string_view>
#include <vector>

using kuldar::BluezAdvertisement;
using kuldar::BluezText;

namespace {

QBluetoothUuid uuidOf(const uint8_t* bytes)
{
    quint128 value{};
    std::copy(bytes, bytes + 16, value.data);
    return QBluetoothUuid(value);
}

void checkAdvertisement(std::string_view input)
{
    if (input.size() < 8) return;
    const auto* bytes = reinterpret_cast<const uint8_t*>(input.data());
    quint64 address = 0;
    for (int i = 0; i < 6; ++i) address = (address << 8) | bytes[i];
    const auto rssi = static_cast<qint16>(static_cast<int8_t>(bytes[6]));
    const std::size_t services = bytes[7] % 4;
    std::size_t at = 8;
    QList<QBluetoothUuid> advertised;
    for (std::size_t i = 0; i < services && at + 16 <= input.size(); ++i, at += 16) advertised.append(uuidOf(bytes + at));
    const QString name = QString::fromUtf8(input.data() + at, static_cast<qsizetype>(input.size() - at));

    QBluetoothDeviceInfo device(QBluetoothAddress(address), name, 0);
    device.setCoreConfigurations(QBluetoothDeviceInfo::LowEnergyCoreConfiguration);
    device.setRssi(rssi);
    device.setServiceUuids(advertised);
    std::vector<std::string> wanted;
    if (!advertised.isEmpty() && (bytes[7] & 4)) wanted.push_back(BluezText::uuid(advertised.front()));
    const auto advertisement = BluezAdvertisement::from(device, wanted);
    if (!advertisement) return;
    FUZZ_CHECK(BluezText::canTravel(advertisement->localName));
    FUZZ_CHECK(advertisement->rssi == rssi && rssi != 0);
    FUZZ_CHECK(BluezText::addressFrom(advertisement->identifier) == QBluetoothAddress(address));
}

// A paired device's properties as BlueZ's object manager hands them over; the input's pieces
// between "|" fill the texts.
void checkAccessory(std::string_view input)
{
    std::vector<QString> pieces;
    std::size_t start = 0;
    for (std::size_t bar = input.find('|'); pieces.size() < 5; bar = input.find('|', start)) {
        pieces.push_back(QString::fromUtf8(input.substr(start, bar - start).data(),
                                           static_cast<qsizetype>(input.substr(start, bar - start).size())));
        if (bar == std::string_view::npos) break;
        start = bar + 1;
    }
    pieces.resize(5);
    QVariantMap properties{{QStringLiteral("Address"), pieces[0]},
                           {QStringLiteral("Paired"), !input.empty() && (input.front() & 1)},
                           {QStringLiteral("UUIDs"), QStringList{pieces[1], pieces[2]}},
                           {QStringLiteral("Name"), pieces[3]},
                           {QStringLiteral("Alias"), pieces[4]}};
    const auto accessory = kuldar::BluezAccessory::from(properties);
    if (!accessory) return;
    FUZZ_CHECK(BluezText::canTravel(accessory->name));
    FUZZ_CHECK(!BluezText::addressFrom(accessory->address).isNull());
    FUZZ_CHECK(accessory->protocols == std::vector<std::string>{kuldar::BluezAccessory::kRobotProtocol});
}

void checkTexts(std::string_view input)
{
    if (input.size() >= 16) {
        const QBluetoothUuid uuid = uuidOf(reinterpret_cast<const uint8_t*>(input.data()));
        FUZZ_CHECK(BluezText::uuidFrom(BluezText::uuid(uuid)) == uuid);
    }
    (void)BluezText::uuidFrom(std::string(input));
    (void)BluezText::addressFrom(std::string(input));
    const auto properties = QLowEnergyCharacteristic::PropertyTypes(input.empty() ? 0 : uint8_t(input.front()));
    FUZZ_CHECK(kuldar::BluezGattProperties::bits(properties) <= 0xFF);
    const QByteArray on = kuldar::BluezGattProperties::updatesOnValue(properties);
    FUZZ_CHECK(on.isEmpty() || on.size() == 2);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, std::size_t size)
{
    kuldar::fuzz::silenceLogs();
    const std::string_view input(reinterpret_cast<const char*>(data), size);
    checkAdvertisement(input);
    checkAccessory(input);
    checkTexts(input);
    return 0;
}
