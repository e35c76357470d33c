/*
 * Fills in a JSON POST with the stats bytes unchanged as its body; it needs neither token nor
 * time.
 */
#include "sdk/stats/KDRStatsWebSyncV2.h"

KDRHttpRequest KDRStatsWebSyncV2::requestWithURL(const std::string& url, const std::vector<uint8_t>& stats)
{
    KDRHttpRequest request;
    request.method = "POST";
    request.url = url;
    request.headers = {{"Accept", "application/json"}, {"Content-type", "application/json"}};
    request.body = stats;
    return request;
}
