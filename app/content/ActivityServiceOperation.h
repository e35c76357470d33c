#pragma once

#include "app/content/operations/ContentOperationOf.h"
#include "app/content/service/ServerManager.h"
#include "app/platform/FutureContinuation.h"

#include <QJsonValue>
#include <QString>
#include <QVariantMap>

namespace kuldar {

// The common part of the activity manager's four operations and of the user's program pages:
// one GET of the address (a path on the service or an absolute address on its host) with the
// parameters, whose reply the subclass takes into its result. A failed request, or a reply the
// subclass cannot take, rejects with that error. Each may be dropped when its manager clears its
// data: cancelled before its turn it fails with -999 without a request (ContentOperation); once
// under way it runs to its end, unless it would store something: then a cancellation during the
// request fails it with -999, whatever the reply.
// Included only by those operations.
template <class Result>
class ActivityServiceOperation : public ContentOperationOf<Result> {
public:
    bool isCancellable() const override { return true; }
    const QString& url() const { return url_; }
    const QVariantMap& params() const { return params_; }

protected:
    ActivityServiceOperation(QString url, QVariantMap params, ServerManager& server)
        : url_(std::move(url)), params_(std::move(params)), server_(server) {}

    // The result of the reply; throws the error that fails the operation.
    virtual Result takeReply(const QJsonValue& reply) = 0;
    // Whether taking the reply writes to the store, which a sign-out must not see afterwards.
    virtual bool storesReply() const { return false; }

    void run() override {
        auto self = std::static_pointer_cast<ActivityServiceOperation>(this->shared_from_this());
        const auto failed = [self](const Error& error) {
            self->reject(self->storesReply() && self->isCancelled() ? ContentOperation::cancelledError() : error);
            self->complete();
        };
        Futures::handle(
            server_.getPath(url_, params_), nullptr, [self](const QJsonValue& reply) { self->settle(reply); }, failed,
            [failed] { failed(ContentOperation::cancelledError()); });
    }

private:
    void settle(const QJsonValue& reply) {
        try {
            if (storesReply() && this->isCancelled()) throw ContentOperation::cancelledError();
            this->resolve(takeReply(reply));
        } catch (const Error& error) {
            this->reject(error);
        }
        this->complete();
    }

    QString url_;
    QVariantMap params_;
    ServerManager& server_;
};

}  // namespace kuldar
