/*
 * Chooses the client that receives analytics calls: the one last installed, or an HTTP client
 * built from the user's configuration the first time none is installed.
 */
#include "app/analytics/AnalyticsClient.h"

#include "app/analytics/AnalyticsConfiguration.h"
#include "app/analytics/HttpAnalyticsClient.h"

#include <atomic>

namespace kuldar {

namespace {
std::atomic<AnalyticsClient*> installedClient{nullptr};
}  // namespace

AnalyticsClient& AnalyticsClient::shared() {
    // Read again at each call, so a client can be swapped in or out even after the HTTP one
    // exists.
    if (AnalyticsClient* client = installedClient.load()) return *client;
    static HttpAnalyticsClient* client = new HttpAnalyticsClient(AnalyticsConfiguration::loadFromUserFolder().endpoint);  // lives as long as the process
    return *client;
}

void AnalyticsClient::install(AnalyticsClient* client) { installedClient.store(client); }

}  // namespace kuldar
