#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/Error.h"

#include <QFuture>
#include <QJsonValue>
#include <QString>
#include <QVariantMap>

#include <memory>
#include <optional>

namespace kuldar {

// What the announcement operations share: one request to an absolute address of the service with
// optional parameters, a result of T read from the reply, and the right to be cancelled by
// their owner.
template <class T>
class MessagesRequestOperation : public ContentOperationOf<T> {
public:
    bool isCancellable() const override { return true; }

    const QString& url() const { return url_; }
    const std::optional<QVariantMap>& params() const { return params_; }

protected:
    MessagesRequestOperation(ServerManager& server, QString url, std::optional<QVariantMap> params)
        : server_(server), url_(std::move(url)), params_(std::move(params)) {}

    ServerManager& server() const { return server_; }

    // Settles from the reply: `read` turns the answer into the result and may throw Error; a
    // failed or cancelled request, or an error of `read`, rejects. Either way the operation then
    // completes, so that its queue lets it go. The operation is held until the reply has come;
    // the continuation runs where the client settles its replies, the main thread.
    template <class Read>
    void settleFromReply(QFuture<QJsonValue> reply, Read read) {
        auto self = std::static_pointer_cast<MessagesRequestOperation<T>>(this->shared_from_this());
        // Made now: a request is cancelled when its client goes, which may be while the client's
        // owner is going.
        const Error cancelled = server_.errorWithCode(ServerManager::Cancelled);
        const Error unknown = server_.errorWithCode(ServerManager::Unknown);
        reply
            .then([self, read, unknown](QFuture<QJsonValue> answered) {
                try {
                    read(*self, answered.result());
                } catch (const Error& error) {
                    self->reject(error);
                } catch (...) {
                    self->reject(unknown);
                }
                self->complete();
            })
            .onCanceled([self, cancelled] {
                self->reject(cancelled);
                self->complete();
            });
    }

private:
    ServerManager& server_;
    QString url_;
    std::optional<QVariantMap> params_;
};

}  // namespace kuldar
