#pragma once

#include "sdk/stats/KDRHttpClient.h"

#include <cstdint>
#include <string>
#include <vector>

// The upload request of a version 2 robot profile: a JSON POST.
class KDRStatsWebSyncV2 {
public:
    static KDRHttpRequest requestWithURL(const std::string& url, const std::vector<uint8_t>& stats);
};
