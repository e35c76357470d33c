/*
 * Posts the request and resolves without a result once a reply arrives, whatever the reply holds.
 */
#include "app/content/messages/MessagesMarkViewedOperation.h"

#include "app/foundation/core/Macros.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {

// QJsonDocument takes only an object or an array, so a bare value goes through QVariant instead:
// true is logged as "true".
QString describe(const QJsonValue& reply) {
    if (reply.isObject()) return QString::fromUtf8(QJsonDocument(reply.toObject()).toJson(QJsonDocument::Compact));
    if (reply.isArray()) return QString::fromUtf8(QJsonDocument(reply.toArray()).toJson(QJsonDocument::Compact));
    return reply.toVariant().toString();
}

}  // namespace

void MessagesMarkViewedOperation::run() {
    // Absent parameters are sent as an empty map.
    settleFromReply(server().postPath(url(), params().value_or(QVariantMap())),
                    [](ContentOperationOf<void>& operation, const QJsonValue& reply) {
                        Macros::DebugLog(describe(reply));
                        operation.resolve();
                    });
}

}  // namespace kuldar
