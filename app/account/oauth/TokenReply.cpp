/*
 * Sorts a token endpoint's body into tokens or an error, leaving the tokens unset on failure.
 */
#include "app/account/oauth/TokenReply.h"

#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

TokenReply TokenReply::read(const QByteArray& body, bool transportFailed) {
    const QJsonDocument document = QJsonDocument::fromJson(body);
    const QJsonObject object = document.object();
    TokenReply reply;
    // A body that does not parse leaves an empty object, so both texts below come out empty.
    if (transportFailed || !document.isObject() || object.contains(QLatin1String("error"))) {
        reply.error = object.value(QLatin1String("error")).toString();
        reply.description = object.value(QLatin1String("error_description")).toString();
        return reply;
    }
    reply.tokens = object.toVariantMap();
    return reply;
}

}  // namespace kuldar
