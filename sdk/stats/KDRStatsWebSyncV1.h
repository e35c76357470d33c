#pragma once

#include "sdk/stats/KDRHttpClient.h"

#include <chrono>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

// The upload request of a version 1 robot profile: a form-encoded POST signed with a header made
// from the time and the shared token.
class KDRStatsWebSyncV1 {
public:
    static constexpr const char* tokenHeaderName = "X-YF-KULDAR-SDK-TOKEN";

    static KDRHttpRequest requestWithURL(const std::string& url, const std::vector<uint8_t>& stats,
                                         const std::string& sdkToken, std::chrono::system_clock::time_point now);
    // "X-YF-KULDAR-SDK-TOKEN: <seconds>:<md5 of seconds and token>".
    static std::string generateHeader(const std::string& sdkToken, std::chrono::system_clock::time_point now);
    static std::string generateMD5(std::string_view text);
};
