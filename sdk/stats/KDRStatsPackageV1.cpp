/*
 * Builds the version 1 profile from five separate queries. Each callback ignores a failed answer
 * and otherwise writes its values through answered(), which settles the matching keys in the base
 * class. When nothing is awaited any more, the base class calls document() to wrap the record, and
 * later deliver() on the main queue for each listener. The key strings must match between
 * collectStats(), the callbacks and document(), since nothing else ties them together.
 */
#include "sdk/stats/KDRStatsPackageV1.h"

#include "sdk/core/KDRLogger.h"

#include <utility>

namespace {

// Gives the listed keys an empty string at the start, so a value whose query the robot does not
// offer still appears in the profile, as "".
nlohmann::json initialRecord(const KDRToy& toy, const std::string& id)
{
    nlohmann::json record = nlohmann::json::object();
    record["id"] = id;
    for (const char* key : {"macAddress", "time", "serial_number", "model", "main_app", "bootloader", "radio_fw",
                            "sku", "chassis_id", "fcb_crc"}) {
        record[key] = "";
    }
    // The name comes straight from the robot object, so no query is awaited for it.
    record["name"] = toy.name();
    return record;
}

}  // namespace

std::shared_ptr<KDRStatsPackageV1> KDRStatsPackageV1::initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                                  const std::string& appClientId,
                                                                  KDRStatsSources sources)
{
    // Checked here because the constructor dereferences the toy to read its name and type.
    if (!toy) {
        KDRLogger::loggerWithName("KDRStatsPackageV1").logError("No toy provided");
        return nullptr;
    }
    return std::make_shared<KDRStatsPackageV1>(Key{}, toy, appClientId, std::move(sources));
}

// The base class receives a copy of sources, not a moved value. The uuid() call in the same
// argument list therefore works whichever argument is evaluated first.
KDRStatsPackageV1::KDRStatsPackageV1(Key, const std::shared_ptr<KDRToy>& toy, std::string appClientId,
                                     KDRStatsSources sources)
    : KDRStatsPackage(toy, sources, initialRecord(*toy, sources.uuid())),
      appClientId_(std::move(appClientId)),
      toyType_(toy->type())
{
}

// A query that the robot does not offer adds no awaited key. If none is offered, no answer arrives
// to trigger the sending, so no profile goes out.
void KDRStatsPackageV1::collectStats()
{
    query<KDRCoreGetVersions>(*this, {"model", "main_app", "bootloader"},
                              [](const auto& command, uint8_t target) { command.getVersionsWithTarget(target); });
    query<KDRKuldarGetChassisId>(*this, {"chassis_id"},
                                 [](const auto& command, uint8_t target) { command.getChassisIdWithTarget(target); });
    query<KDRKuldarGetSku>(*this, {"sku"}, [](const auto& command, uint8_t target) { command.getSkuWithTarget(target); });
    query<KDRCoreGetFactoryConfigBlockCrc>(*this, {"fcb_crc"}, [](const auto& command, uint8_t target) {
        command.getFactoryConfigBlockCrcWithTarget(target);
    });
    query<KDRCoreGetBluetoothInfo>(*this, {"macAddress", "serial_number"}, [](const auto& command, uint8_t target) {
        command.getBluetoothInfoWithTarget(target);
    });
}

void KDRStatsPackageV1::getVersionsResponseReceivedWithArgs(
    const std::shared_ptr<const KDRCoreGetVersionsResponseArgs>& args, const std::optional<KDRError>& error, uint8_t)
{
    // An error or missing arguments leave the three keys awaited, so this answer cannot complete
    // the profile. The other callbacks follow the same rule for their own keys.
    if (error || !args) {
        return;
    }
    answered({"model", "main_app", "bootloader"}, [&](nlohmann::json& record) {
        record["model"] = args->modelNumber;
        // Joins the two numbers with a dot and no padding: major 3 and minor 7 give "3.7".
        record["main_app"] = std::to_string(args->mainAppVersionMajor) + "." + std::to_string(args->mainAppVersionMinor);
        record["bootloader"] = args->bootloaderVersion;
    });
}

void KDRStatsPackageV1::getChassisIdResponseReceivedWithArgs(
    const std::shared_ptr<const KDRKuldarGetChassisIdResponseArgs>& args, const std::optional<KDRError>& error, uint8_t)
{
    if (error || !args) {
        return;
    }
    answered({"chassis_id"}, [&](nlohmann::json& record) { record["chassis_id"] = args->identifier; });
}

void KDRStatsPackageV1::getSkuResponseReceivedWithArgs(const std::shared_ptr<const KDRKuldarGetSkuResponseArgs>& args,
                                                       const std::optional<KDRError>& error, uint8_t)
{
    if (error || !args) {
        return;
    }
    // An answer without a SKU still settles the key and stores an empty string.
    answered({"sku"}, [&](nlohmann::json& record) { record["sku"] = args->sku.value_or(""); });
}

void KDRStatsPackageV1::getFactoryConfigBlockCrcResponseReceivedWithArgs(
    const std::shared_ptr<const KDRCoreGetFactoryConfigBlockCrcResponseArgs>& args,
    const std::optional<KDRError>& error, uint8_t)
{
    if (error || !args) {
        return;
    }
    answered({"fcb_crc"}, [&](nlohmann::json& record) { record["fcb_crc"] = args->crc; });
}

void KDRStatsPackageV1::getBluetoothInfoResponseReceivedWithArgs(
    const std::shared_ptr<const KDRCoreGetBluetoothInfoResponseArgs>& args, const std::optional<KDRError>& error,
    uint8_t)
{
    if (error || !args) {
        return;
    }
    answered({"macAddress", "serial_number"}, [&](nlohmann::json& record) {
        record["macAddress"] = args->address.value_or("");
        record["serial_number"] = args->address.value_or("");
    });
}

// Runs under the base class mutex, so it works from the record passed in and must not call
// responseData().
nlohmann::json KDRStatsPackageV1::document(const nlohmann::json& record) const
{
    // The address is repeated at the top level, and the record becomes the single element of the
    // "profile" array. Calling json::array spells out that list instead of leaving the nested
    // braces to be interpreted.
    nlohmann::json document = {
        {"appClientId", appClientId_},
        {"user", ""},
        {"macAddress", record.value("macAddress", nlohmann::json(""))},
        {"profile", nlohmann::json::array({record})},
    };
    // For this type the CRC appears twice: in the profile record and at the top level of the
    // document.
    if (toyType_ == KDRToyTypeTX4) {
        document["fcb_crc"] = record.value("fcb_crc", nlohmann::json(""));
    }
    return document;
}

void KDRStatsPackageV1::deliver(KDRStatsListenerProtocol& listener, const std::optional<std::vector<uint8_t>>& stats,
                                const nlohmann::json& record, const std::shared_ptr<KDRToy>& toy) const
{
    // Reading a missing key from a const JSON object is not allowed, so contains() is tested
    // first. The conditional yields a temporary, which the const reference keeps alive until the
    // end of the function.
    const auto& mac = record.contains("macAddress") && record["macAddress"].is_string() ? record["macAddress"]
                                                                                         : nlohmann::json("");
    listener.sendV1ProfileStats(stats, mac.get<std::string>(), toy);
}
