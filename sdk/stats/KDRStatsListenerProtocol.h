#pragma once

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class KDRToy;

// Receives a finished robot profile, serialised (none when it could not be), on the main queue.
class KDRStatsListenerProtocol {
public:
    virtual ~KDRStatsListenerProtocol() = default;

    virtual void sendV1ProfileStats(const std::optional<std::vector<uint8_t>>& stats, const std::string& macAddress,
                                    const std::shared_ptr<KDRToy>& toy) = 0;
    virtual void sendV2ProfileStats(const std::optional<std::vector<uint8_t>>& stats,
                                    const std::shared_ptr<KDRToy>& toy) = 0;
};
