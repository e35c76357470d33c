#pragma once

#include "app/content/messages/MessagesRequestOperation.h"

namespace kuldar {

// Tells the service that the signed-in user has seen an announcement: POST `url` with `params` in
// the body. The reply only goes to the debug log; a failed request rejects with the service error.
class MessagesMarkViewedOperation : public MessagesRequestOperation<void> {
public:
    MessagesMarkViewedOperation(ServerManager& server, QString url, std::optional<QVariantMap> params)
        : MessagesRequestOperation(server, std::move(url), std::move(params)) {}

protected:
    void run() override;
};

}  // namespace kuldar
