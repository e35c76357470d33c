/*
 * Forwards the content records' get, post and remove calls to the service client and hands back
 * its futures unchanged.
 */
#include "app/content/remote/ServerContentRequests.h"

#include "app/content/service/ServerManager.h"

namespace kuldar {

QFuture<QJsonValue> ServerContentRequests::get(const QString& path) { return server_.getPath(path); }

QFuture<QJsonValue> ServerContentRequests::post(const QString& path) { return server_.postPath(path); }

QFuture<QJsonValue> ServerContentRequests::remove(const QString& path) { return server_.deletePath(path); }

void ServerContentRequests::installShared() {
    // Static, so the object behind the installed pointer lives until the process exits.
    static ServerContentRequests shared(ServerManager::sharedInstance());
    ContentRequests::install(&shared);
}

}  // namespace kuldar
