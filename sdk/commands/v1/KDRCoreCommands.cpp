// The command objects of this table are compiled here, and only here.
#include "sdk/commands/core/KDRAPICommandInstances.h"

#include "sdk/commands/v1/KDRCoreCommands.h"

#include "sdk/core/KDRUtilities.h"

#include <algorithm>
#include <cstddef>
#include <span>
#include <vector>

namespace {

// Payload length and name field length of the two answers.
constexpr std::size_t kShortPayload = 32, kShortNameField = 16;
constexpr std::size_t kLongPayload = 64, kLongNameField = 48;
// Both layouts leave 16 bytes after the name field (32 - 16 and 64 - 48), so the 12-byte slice
// fits in either; the last 4 bytes are not read.
constexpr std::size_t kAddressLength = 12;

// A single byte above 0x7F makes the entire text absent. Zero bytes do not end it, unlike the
// name, so they stay in the string.
std::optional<std::string> asciiText(std::span<const uint8_t> bytes)
{
    if (std::any_of(bytes.begin(), bytes.end(), [](uint8_t byte) { return byte > 0x7F; })) {
        return std::nullopt;
    }
    return std::string(bytes.begin(), bytes.end());
}

}  // namespace

std::shared_ptr<const KDRCoreGetVersionsResponseArgs> KDRCoreGetVersionsResponseArgs::read(KDRPayloadReader& reader)
{
    KDRCoreGetVersionsResponseArgs args{};
    // Each read moves the reader on, so these statements must keep the order of the bytes in the
    // payload.
    args.recordVersion = reader.u8();
    args.modelNumber = reader.u8();
    reader.u8();  // in no field
    args.mainAppVersionMajor = reader.u8();
    args.mainAppVersionMinor = reader.u8();
    args.bootloaderVersion = KDRUtilities::byteToNibblesAndJoinForVersion(reader.u8());
    args.plexBasicVersion = KDRUtilities::byteToNibblesAndJoinForVersion(reader.u8());
    args.overlayVersion = KDRUtilities::byteToNibblesAndJoinForVersion(reader.u8());
    // One check after the last read covers all eight; a short payload's partly filled args are
    // discarded here.
    if (reader.overran()) {
        return nullptr;
    }
    return std::make_shared<const KDRCoreGetVersionsResponseArgs>(std::move(args));
}

std::shared_ptr<const KDRCoreGetBluetoothInfoResponseArgs> KDRCoreGetBluetoothInfoResponseArgs::read(
    KDRPayloadReader& reader)
{
    const std::vector<uint8_t> payload = reader.whole();
    std::size_t field = 0;
    // Only the total length tells the two layouts apart.
    if (payload.size() == kShortPayload) {
        field = kShortNameField;
    } else if (payload.size() == kLongPayload) {
        field = kLongNameField;
    } else {
        // The texts are present but empty, which keeps an unknown length distinct from text that
        // failed to decode.
        return std::make_shared<const KDRCoreGetBluetoothInfoResponseArgs>(
            KDRCoreGetBluetoothInfoResponseArgs{std::string(), std::string()});
    }
    // This view borrows from payload, which must outlive it.
    const std::span<const uint8_t> bytes(payload);
    // To the field's first 0 byte, or the whole field; absent when it is not UTF-8.
    KDRPayloadReader nameReader(bytes.first(field));
    auto name = nameReader.text();
    return std::make_shared<const KDRCoreGetBluetoothInfoResponseArgs>(
        KDRCoreGetBluetoothInfoResponseArgs{std::move(name), asciiText(bytes.subspan(field, kAddressLength))});
}

std::shared_ptr<const KDRCoreGetPowerStateResponseArgs> KDRCoreGetPowerStateResponseArgs::read(KDRPayloadReader& reader)
{
    KDRCoreGetPowerStateResponseArgs args{};
    reader.u8();  // in no field
    args.state = reader.u8();
    // Converting before dividing keeps the fraction: a raw 742 gives 7.42, where integer division
    // would give 7.
    args.voltage = static_cast<float>(reader.u16()) / 100.0F;
    args.numberOfCharges = reader.u16();
    args.timeSinceLastCharge = reader.u16();
    if (reader.overran()) {
        return nullptr;
    }
    return std::make_shared<const KDRCoreGetPowerStateResponseArgs>(args);
}
