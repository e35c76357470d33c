#pragma once

#include "app/content/operations/ContentOperationOf.h"

#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

class ServerManager;

// Tells the service that the signed-in user has seen an announcement: POST `url` with `params` in
// the body. The reply only goes to the debug log; a failed request rejects with the service error.
class MessagesMarkViewedOperation : public ContentOperationOf<void> {
public:
    MessagesMarkViewedOperation(ServerManager& server, QString url, std::optional<QVariantMap> params);

    bool isCancellable() const override { return true; }

    const QString& url() const { return url_; }
    const std::optional<QVariantMap>& params() const { return params_; }

protected:
    void run() override;

private:
    ServerManager& server_;
    QString url_;
    std::optional<QVariantMap> params_;
};

}  // namespace kuldar
