#pragma once

#include <string>
#include <string_view>

// What the statistics upload needs but the source must not hold: the application's client id and
// the token that signs version 1 uploads, and the three hosts of the statistics service. Read from
// a text file of "key = value" lines (see resources/stats-configuration.example); never logged.
struct KDRStatsConfiguration {
    std::string appClientId;
    std::string sdkToken;
    std::string applicationHost;
    std::string productionWarehouseHost;
    std::string stagingWarehouseHost;

    // Throws std::invalid_argument for a line that is neither blank, a comment nor a known
    // "key = value"; a key left out stays empty.
    static KDRStatsConfiguration parse(std::string_view text);
    // Throws std::invalid_argument as parse does, or when the file cannot be read.
    static KDRStatsConfiguration load(const std::string& path);
};
