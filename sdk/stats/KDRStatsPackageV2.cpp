/*
 * Builds the version 2 profile from six queries that settle five different keys, because two of
 * them ask for a SKU and share one key. Successful answers go through answered() into the record;
 * failed ones leave their key awaited. Once nothing is awaited, the base class stamps the record,
 * has document() wrap it and later calls deliver() for each listener on the main queue.
 */
#include "sdk/stats/KDRStatsPackageV2.h"

#include "sdk/core/KDRLogger.h"

#include <utility>

namespace {

// Chassis and Model have no starting value, so they appear in the profile only after their query
// has been answered.
nlohmann::json initialRecord(const KDRStatsSources& sources)
{
    // Each element is a pair led by a string, which makes the JSON library build an object and not
    // an array. ID and Session come from two separate uuid() calls.
    return {
        {"ID", sources.uuid()},
        {"Session", sources.uuid()},
        {"Mode", "00000000-0000-0000-0000-000000000000"},
        {"FcbCrc", ""},
        {"SerialNumber", ""},
        {"BotID", ""},
        {"SKU", ""},
        {"MACAddress", ""},
        {"Timestamp", ""},
    };
}

}  // namespace

std::shared_ptr<KDRStatsPackageV2> KDRStatsPackageV2::initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                                  KDRStatsSources sources)
{
    // A null toy has to stop here, since the base class calls into the robot only later and would
    // find nothing to query.
    if (!toy) {
        KDRLogger::loggerWithName("KDRStatsPackageV2").logError("No toy provided");
        return nullptr;
    }
    return std::make_shared<KDRStatsPackageV2>(Key{}, toy, std::move(sources));
}

// The sources are copied into the base class, so they are still intact for initialRecord() in the
// same argument list.
KDRStatsPackageV2::KDRStatsPackageV2(Key, const std::shared_ptr<KDRToy>& toy, KDRStatsSources sources)
    : KDRStatsPackage(toy, sources, initialRecord(sources))
{
}

// Each query is skipped when the robot does not offer its command, and its key is then not
// awaited. With no command offered at all, no profile is sent.
void KDRStatsPackageV2::collectStats()
{
    query<KDRFactoryTestGetChassisId>(*this, {"Chassis"},
                                      [](const auto& command, uint8_t target) { command.getChassisIdWithTarget(target); });
    query<KDRSystemInfoGetSku>(*this, {"SKU"}, [](const auto& command, uint8_t target) { command.getSkuWithTarget(target); });
    // Awaits the same key as the query above. With both pending, the list holds Chassis, SKU, SKU;
    // one answer to either query removes both copies and leaves Chassis.
    query<KDRSystemInfoGetThreeCharacterSku>(*this, {"SKU"}, [](const auto& command, uint8_t target) {
        command.getThreeCharacterSkuWithTarget(target);
    });
    query<KDRSystemInfoGetStatsId>(*this, {"BotID"},
                                   [](const auto& command, uint8_t target) { command.getStatsIdWithTarget(target); });
    query<KDRSystemInfoGetModelNumber>(*this, {"Model"},
                                       [](const auto& command, uint8_t target) { command.getModelNumberWithTarget(target); });
    query<KDRSystemInfoGetMacAddress>(*this, {"MACAddress"},
                                      [](const auto& command, uint8_t target) { command.getMacAddressWithTarget(target); });
}

void KDRStatsPackageV2::getChassisIdResponseReceivedWithArgs(
    const std::shared_ptr<const KDRFactoryTestGetChassisIdResponseArgs>& args, const std::optional<KDRError>& error,
    uint8_t)
{
    // On an error, or without arguments, the key stays awaited and the record is left as it was.
    if (!error && args) {
        answered({"Chassis"}, [&](nlohmann::json& record) { record["Chassis"] = args->identifier; });
    }
}

void KDRStatsPackageV2::getSkuResponseReceivedWithArgs(const std::shared_ptr<const KDRSystemInfoGetSkuResponseArgs>& args,
                                                       const std::optional<KDRError>& error, uint8_t)
{
    if (!error && args) {
        // A successful answer that carries no SKU stores an empty string and still settles the
        // key.
        answered({"SKU"}, [&](nlohmann::json& record) { record["SKU"] = args->sku.value_or(""); });
    }
}

void KDRStatsPackageV2::getThreeCharacterSkuResponseReceivedWithArgs(
    const std::shared_ptr<const KDRSystemInfoGetThreeCharacterSkuResponseArgs>& args,
    const std::optional<KDRError>& error, uint8_t)
{
    if (!error && args) {
        // Writes the same field as the other SKU answer, so when both arrive before the profile is
        // finished, the later one stays.
        answered({"SKU"}, [&](nlohmann::json& record) { record["SKU"] = args->sku.value_or(""); });
    }
}

void KDRStatsPackageV2::getStatsIdResponseReceivedWithArgs(
    const std::shared_ptr<const KDRSystemInfoGetStatsIdResponseArgs>& args, const std::optional<KDRError>& error,
    uint8_t)
{
    if (!error && args) {
        answered({"BotID"}, [&](nlohmann::json& record) { record["BotID"] = args->statsId; });
    }
}

void KDRStatsPackageV2::getModelNumberResponseReceivedWithArgs(
    const std::shared_ptr<const KDRSystemInfoGetModelNumberResponseArgs>& args, const std::optional<KDRError>& error,
    uint8_t)
{
    if (!error && args) {
        answered({"Model"}, [&](nlohmann::json& record) { record["Model"] = args->model; });
    }
}

void KDRStatsPackageV2::getMacAddressResponseReceivedWithArgs(
    const std::shared_ptr<const KDRSystemInfoGetMacAddressResponseArgs>& args, const std::optional<KDRError>& error,
    uint8_t)
{
    if (!error && args) {
        answered({"MACAddress"}, [&](nlohmann::json& record) { record["MACAddress"] = args->macAddress.value_or(""); });
    }
}

// Called with the base class mutex held, so it may use only the record it is given and not the
// locking accessors.
nlohmann::json KDRStatsPackageV2::document(const nlohmann::json& record) const
{
    // The outer braces form an object with one member, and json::array makes its value a list
    // holding the single record.
    return {{"Connect", nlohmann::json::array({record})}};
}

// The record is ignored because this listener operation takes no separate address; the document
// already contains it.
void KDRStatsPackageV2::deliver(KDRStatsListenerProtocol& listener, const std::optional<std::vector<uint8_t>>& stats,
                                const nlohmann::json&, const std::shared_ptr<KDRToy>& toy) const
{
    listener.sendV2ProfileStats(stats, toy);
}
