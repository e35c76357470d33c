#pragma once

#include "app/content/records/ContentRequests.h"

namespace kuldar {

class ServerManager;

// The content records' requests, sent by the content service's one client: paths are joined to
// its version-1 root, and failures are its service errors.
class ServerContentRequests : public ContentRequests {
public:
    explicit ServerContentRequests(ServerManager& server) : server_(server) {}

    QFuture<QJsonValue> get(const QString& path) override;
    QFuture<QJsonValue> post(const QString& path) override;
    QFuture<QJsonValue> remove(const QString& path) override;

    // Installs requests over ServerManager::sharedInstance() for the records, once per process.
    static void installShared();

private:
    ServerManager& server_;
};

}  // namespace kuldar
