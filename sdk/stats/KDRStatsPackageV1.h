/*
 * Declares the version 1 package, which is both the sender of its queries and the listener for
 * their answers. Create it with initWithToy(), add the listeners, then call collectStats(); the
 * inherited base class does the bookkeeping and calls back into the three private overrides to
 * finish the profile.
 */
#pragma once

#include "sdk/commands/v1/KDRCoreCommands.h"
#include "sdk/commands/v1/KDRKuldarCommands.h"
#include "sdk/stats/KDRStatsPackage.h"

#include <memory>
#include <string>

// The profile of a version 1 robot: versions, chassis id, SKU, factory configuration block CRC and
// Bluetooth address, each asked only when the robot's class offers the query.
class KDRStatsPackageV1 final : public KDRStatsPackage,
                                public KDRCoreGetVersionsResponseReceived,
                                public KDRKuldarGetChassisIdResponseReceived,
                                public KDRKuldarGetSkuResponseReceived,
                                public KDRCoreGetFactoryConfigBlockCrcResponseReceived,
                                public KDRCoreGetBluetoothInfoResponseReceived {
    // Private tag: outside code cannot name it, while the constructor can stay public as
    // std::make_shared requires.
    struct Key {};

public:
    // None, logged as "No toy provided", without a toy. The client id goes into the document.
    static std::shared_ptr<KDRStatsPackageV1> initWithToy(const std::shared_ptr<KDRToy>& toy,
                                                          const std::string& appClientId,
                                                          KDRStatsSources sources = KDRStatsSources::system());
    // The toy must not be null, because the initial record and the type are read from it.
    KDRStatsPackageV1(Key, const std::shared_ptr<KDRToy>& toy, std::string appClientId, KDRStatsSources sources);

    // The object must already be owned by a shared_ptr, since each query registers it through
    // shared_from_this(). Listeners belong in place beforehand, as one added after the profile has
    // gone out is not told.
    void collectStats() override;

    // This callback and the four after it ignore the source argument and leave their keys awaited
    // on an error.
    void getVersionsResponseReceivedWithArgs(const std::shared_ptr<const KDRCoreGetVersionsResponseArgs>& args,
                                             const std::optional<KDRError>& error, uint8_t source) override;
    void getChassisIdResponseReceivedWithArgs(const std::shared_ptr<const KDRKuldarGetChassisIdResponseArgs>& args,
                                              const std::optional<KDRError>& error, uint8_t source) override;
    void getSkuResponseReceivedWithArgs(const std::shared_ptr<const KDRKuldarGetSkuResponseArgs>& args,
                                        const std::optional<KDRError>& error, uint8_t source) override;
    void getFactoryConfigBlockCrcResponseReceivedWithArgs(
        const std::shared_ptr<const KDRCoreGetFactoryConfigBlockCrcResponseArgs>& args,
        const std::optional<KDRError>& error, uint8_t source) override;
    void getBluetoothInfoResponseReceivedWithArgs(
        const std::shared_ptr<const KDRCoreGetBluetoothInfoResponseArgs>& args, const std::optional<KDRError>& error,
        uint8_t source) override;

private:
    // Names the field that the base class overwrites with the finishing time; it starts as an
    // empty string.
    const char* timeKey() const override { return "time"; }
    nlohmann::json document(const nlohmann::json& record) const override;
    // Passes the address beside the serialised document, so the listener need not parse the
    // document to find it.
    void deliver(KDRStatsListenerProtocol& listener, const std::optional<std::vector<uint8_t>>& stats,
                 const nlohmann::json& record, const std::shared_ptr<KDRToy>& toy) const override;

    const std::string appClientId_;
    // Taken at construction because the base class holds the robot only weakly, and it may be gone
    // when document() needs the type.
    const KDRToyType toyType_;
};
