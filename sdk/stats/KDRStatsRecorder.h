#pragma once

#include "sdk/core/KDRToy.h"
#include "sdk/stats/KDRHttpClient.h"
#include "sdk/stats/KDRStatsConfiguration.h"
#include "sdk/stats/KDRStatsListenerProtocol.h"
#include "sdk/stats/KDRStatsPackageV1.h"
#include "sdk/stats/KDRStatsPackageV2.h"
#include "sdk/stats/KDRStatsSources.h"

#include <cstdint>
#include <map>
#include <memory>
#include <mutex>
#include <optional>
#include <string>
#include <vector>

// Profiles each robot it is given and uploads the profile to the statistics service of the
// current environment (0 production, anything else staging). One profile of each protocol version
// is gathered at a time: a new robot abandons the unfinished profile of the previous one.
//
// Uploads go out through the HTTP client without blocking, and their outcome is logged when it
// comes. Without a configuration that names the hosts and holds the client id and token nothing is
// uploaded.
class KDRStatsRecorder final : public KDRStatsListenerProtocol, public std::enable_shared_from_this<KDRStatsRecorder> {
    struct Key {};

public:
    static std::shared_ptr<KDRStatsRecorder> initForEnvironment(int32_t environment, KDRStatsConfiguration configuration,
                                                                std::shared_ptr<KDRHttpClient> httpClient,
                                                                KDRStatsSources sources = KDRStatsSources::system());
    KDRStatsRecorder(Key, int32_t environment, KDRStatsConfiguration configuration,
                     std::shared_ptr<KDRHttpClient> httpClient, KDRStatsSources sources);
    ~KDRStatsRecorder() override;

    void changeEnvironment(int32_t environment);
    void recordProfileForToy(const std::shared_ptr<KDRToy>& toy);
    std::optional<std::string> getStatsBaseUrlForToyType(int32_t toyType) const;

    void sendV1ProfileStats(const std::optional<std::vector<uint8_t>>& stats, const std::string& macAddress,
                            const std::shared_ptr<KDRToy>& toy) override;
    void sendV2ProfileStats(const std::optional<std::vector<uint8_t>>& stats,
                            const std::shared_ptr<KDRToy>& toy) override;

    void recordV1Profile(const std::optional<std::vector<uint8_t>>& stats, const std::string& macAddress,
                         const std::string& baseUrl);
    void recordV2Profile(const std::optional<std::vector<uint8_t>>& stats, const std::string& baseUrl);

private:
    void buildTables();
    template <class Package>
    void replace(std::shared_ptr<Package>& kept, std::shared_ptr<Package> fresh);
    std::optional<std::string> baseUrlFor(const KDRToy& toy) const;
    void send(const KDRHttpRequest& request, const char* version, int successLow, int successHigh);

    const KDRStatsConfiguration configuration_;
    const std::shared_ptr<KDRHttpClient> httpClient_;
    const KDRStatsSources sources_;
    mutable std::mutex mutex_;
    int32_t statsEnvironment_;
    std::shared_ptr<KDRStatsPackageV1> statsV1Package_;
    std::shared_ptr<KDRStatsPackageV2> statsV2Package_;
    std::map<int32_t, std::string> productionUrlsByToyType_;
    std::map<int32_t, std::string> stagingUrlsByToyType_;
};
