#pragma once

#include "sdk/stats/KDRHttpClient.h"
#include "sdk/stats/KDRStatsConfiguration.h"
#include "sdk/stats/KDRStatsRecorder.h"
#include "sdk/stats/KDRStatsSources.h"
#include "sdk/toybox/KDRToyStateListener.h"

#include <cstdint>
#include <memory>
#include <mutex>

class KDRToyBox;

// The statistics switch: while enabled, every robot the toy box readies is profiled and uploaded
// by the recorder. Off after creation; the application configures the upload and switches it on
// during start-up. Robots already ready when it is switched on are not profiled.
class KDRStatsManager final : public KDRToyStateListener, public std::enable_shared_from_this<KDRStatsManager> {
    struct Key {};

public:
    // The one manager of the process, listening to the shared toy box.
    static KDRStatsManager& sharedInstance();
    // A manager listening to the given toy box.
    static std::shared_ptr<KDRStatsManager> create(KDRToyBox& toyBox);
    explicit KDRStatsManager(Key);
    ~KDRStatsManager() override;

    void enable();
    void disable();
    bool isEnabled() const;
    void changeEnvironment(int32_t environment);
    // Where uploads go and how: until this is called profiles are gathered but not uploaded.
    void configure(KDRStatsConfiguration configuration, std::shared_ptr<KDRHttpClient> httpClient,
                   KDRStatsSources sources = KDRStatsSources::system());

    void toyFoundWithDiscoveryInfo(const KDRDiscoveryInfo&) override {}
    void toyFailedToConnectWithName(const std::string&, const KDRError&) override {}
    void toyCorrupt(const std::shared_ptr<KDRToy>&) override {}
    void toyReady(const std::shared_ptr<KDRToy>& toy) override;
    void toyPutAwayWithName(const std::string&) override {}

private:
    mutable std::mutex mutex_;
    bool enabled_ = false;
    int32_t statsEnvironment_ = 0;
    std::weak_ptr<KDRToyBox> toyBox_;
    std::shared_ptr<KDRStatsRecorder> statsRecorder_;
};
