#include "app/content/messages/MessagesMarkViewedOperation.h"

#include "app/content/messages/MessageReplies.h"
#include "app/content/service/ServerManager.h"
#include "app/shell/core/Macros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

QString describe(const QJsonValue& reply) {
    if (reply.isObject()) return QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact));
    if (reply.isArray()) return QString::fromUtf8(QJsonDocument(reply.toArray()).toJson(QJsonDocument::Compact));
    return reply.toVariant().toString();
}

}  // namespace

MessagesMarkViewedOperation::MessagesMarkViewedOperation(ServerManager& server, QString url, std::optional<QVariantMap> params)
    : server_(server), url_(std::move(url)), params_(std::move(params)) {}

void MessagesMarkViewedOperation::run() {
    auto self = std::static_pointer_cast<MessagesMarkViewedOperation>(shared_from_this());
    settleFromReply<void>(server_, self, server_.postPath(url_, params_.value_or(QVariantMap())),
                          [](ContentOperationOf<void>& operation, const QJsonValue& reply) {
                              Macros::DebugLog(describe(reply));
                              operation.resolve();
                          });
}

}  // namespace kuldar
