#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonValue>

#include <memory>

namespace kuldar {

// How the announcement operations settle from the service's reply: `read` turns the answer into
// the operation's result and may throw Error; a failed or cancelled request, or an error of
// `read`, rejects. Either way the operation then completes, so that its queue lets it go. The
// operation is held until the reply has come; the continuation runs where the client settles its
// replies, the main thread.
template <class T, class Read>
void settleFromReply(ServerManager& server, const std::shared_ptr<ContentOperationOf<T>>& operation,
                     QFuture<QJsonValue> reply, Read read) {
    // Made now: a request is cancelled when its client goes, which may be while the manager goes.
    const Error cancelled = server.errorWithCode(ServerManager::Cancelled);
    const Error unknown = server.errorWithCode(ServerManager::Unknown);
    reply
        .then([operation, read, unknown](QFuture<QJsonValue> answered) {
            try {
                read(*operation, answered.result());
            } catch (const Error& error) {
                operation->reject(error);
            } catch (...) {
                operation->reject(unknown);
            }
            operation->complete();
        })
        .onCanceled([operation, cancelled] {
            operation->reject(cancelled);
            operation->complete();
        });
}

}  // namespace kuldar
