#include "app/account/oauth/LoopbackReplyHandler.h"

#include "app/platform/StringTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkReply>

namespace kuldar {

LoopbackReplyHandler::LoopbackReplyHandler(QObject* parent) : QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, parent) {
    setCallbackText(localized(QStringLiteral("You can close this page and go back to the application.")));
}

void LoopbackReplyHandler::networkReplyFinished(QNetworkReply* reply) {
    reply->deleteLater();
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    const QJsonObject body = document.object();
    if (reply->error() != QNetworkReply::NoError || !document.isObject() || body.contains(QLatin1String("error"))) {
        const QString error = body.value(QLatin1String("error")).toString();
        const QString description = body.value(QLatin1String("error_description")).toString();
        emit tokenRequestFailed(error.isEmpty() ? reply->errorString() : error, description);
        return;
    }
    emit tokensReceived(body.toVariantMap());
}

}  // namespace kuldar
