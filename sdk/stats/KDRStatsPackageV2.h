/*
 * Declares the version 2 package, which sends its own queries and receives their answers as the
 * listener. The order of use is initWithToy(), addStatsListener(), then collectStats(). From there
 * the answers drive the work: the callbacks fill the inherited record, and the base class calls
 * the private overrides once nothing is awaited.
 */
#pragma once

#include "sdk/commands/system/KDRFactoryTestCommands.h"
#include "sdk/commands/system/KDRSystemInfoCommands.h"
#include "sdk/stats/KDRStatsPackage.h"

#include <memory>

// The profile of a version 2 robot: chassis id, SKU, stats id, model number and MAC address, each
// asked only when the robot's class offers the plain form of the query.
class KDRStatsPackageV2 final : public KDRStatsPackage,
                                public KDRFactoryTestGetChassisIdResponseReceived,
                                public KDRSystemInfoGetSkuResponseReceived,
                                public KDRSystemInfoGetThreeCharacterSkuResponseReceived,
                                public KDRSystemInfoGetStatsIdResponseReceived,
                                public KDRSystemInfoGetModelNumberResponseReceived,
                                public KDRSystemInfoGetMacAddressResponseReceived {
    // Private tag that lets std::make_shared reach a public constructor whose first parameter type
    // outside code cannot name.
    struct Key {};

public:
    // None, logged as "No toy provided", without a toy.
    static std::shared_ptr<KDRStatsPackageV2> initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                          KDRStatsSources sources = KDRStatsSources::system());
    // Does not check the toy; initWithToy() has already turned a null one away.
    KDRStatsPackageV2(Key, const std::shared_ptr<KDRToy>& toy, KDRStatsSources sources);

    // Needs an object owned by a shared_ptr, because the queries register it through
    // shared_from_this(). A second call would send the queries again, but the base class still
    // hands over one profile at most.
    void collectStats() override;

    // Like the callbacks after it, this ignores the source and does nothing on an error, which
    // leaves its key awaited.
    void getChassisIdResponseReceivedWithArgs(const std::shared_ptr<const KDRFactoryTestGetChassisIdResponseArgs>& args,
                                              const std::optional<KDRError>& error, uint8_t source) override;
    void getSkuResponseReceivedWithArgs(const std::shared_ptr<const KDRSystemInfoGetSkuResponseArgs>& args,
                                        const std::optional<KDRError>& error, uint8_t source) override;
    // Shares the "SKU" key with getSkuResponseReceivedWithArgs(), so a successful answer to either
    // one is enough to settle it.
    void getThreeCharacterSkuResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetThreeCharacterSkuResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;
    void getStatsIdResponseReceivedWithArgs(const std::shared_ptr<const KDRSystemInfoGetStatsIdResponseArgs>& args,
                                            const std::optional<KDRError>& error, uint8_t source) override;
    void getModelNumberResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetModelNumberResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;
    void getMacAddressResponseReceivedWithArgs(
        const std::shared_ptr<const KDRSystemInfoGetMacAddressResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;

private:
    // The base class writes the finishing time under this key, replacing the empty string set at
    // the start.
    const char* timeKey() const override { return "Timestamp"; }
    // Must not take the base class mutex, which is already held during the call.
    nlohmann::json document(const nlohmann::json& record) const override;
    // Runs on the main queue, and the toy may be null if the robot has gone by then.
    void deliver(KDRStatsListenerProtocol& listener, const std::optional<std::vector<uint8_t>>& stats,
                 const nlohmann::json& record, const std::shared_ptr<KDRToy>& toy) const override;
};
