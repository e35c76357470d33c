/*
 * Passes the filter catalogues' requests to the service client; the version-2 options request
 * builds its address here, from the configuration's root and the path.
 */
#include "app/content/remote/ServerFilterOptionsRequests.h"

#include "app/content/filters/FilterManager.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

bool ServerFilterOptionsRequests::isOnline() const { return server_.isOnline(); }

QFuture<QJsonValue> ServerFilterOptionsRequests::get(const QString& path) { return server_.getPath(path); }

QFuture<QJsonValue> ServerFilterOptionsRequests::optionsOnVersion2(const QString& path) {
    const std::optional<QString> root = config_.serverAPIURLStringV2();
    // Without a version-2 root nothing is sent: the caller gets a failed future with the client's
    // Unknown error, so it handles this like any other failed request.
    if (!root) return Futures::failed<QJsonValue>(server_.errorWithCode(ServerManager::Unknown));
    return server_.optionsPath(*root + QLatin1Char('/') + path);
}

void ServerFilterOptionsRequests::installShared(FilterManager& manager) {
    static ServerFilterOptionsRequests shared(ServerManager::sharedInstance(), ConfigManager::sharedInstance());
    manager.setRequests(&shared);
}

}  // namespace kuldar
