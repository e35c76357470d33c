#pragma once

#include "app/content/filters/FilterOptionsRequests.h"

namespace kuldar {

class ConfigManager;
class FilterManager;
class ServerManager;

// The filter catalogues' requests, sent by the content service's one client; the version-2 root
// is the configuration's in force at each request (it follows the server environment).
class ServerFilterOptionsRequests : public FilterOptionsRequests {
public:
    ServerFilterOptionsRequests(ServerManager& server, const ConfigManager& config) : server_(server), config_(config) {}

    bool isOnline() const override;
    QFuture<QJsonValue> get(const QString& path) override;
    QFuture<QJsonValue> optionsOnVersion2(const QString& path) override;

    // Gives the manager requests over the shared client and configuration, once per process.
    static void installShared(FilterManager& manager);

private:
    ServerManager& server_;
    const ConfigManager& config_;
};

}  // namespace kuldar
