/*
 * Listens on a loopback port that the system picks (port 0) and turns the token endpoint's reply
 * into one of two signals, tokensReceived or tokenRequestFailed.
 */
#include "app/account/oauth/LoopbackReplyHandler.h"

#include "app/account/oauth/TokenReply.h"
#include "app/platform/StringTable.h"

#include <QNetworkReply>

namespace kuldar {

LoopbackReplyHandler::LoopbackReplyHandler(QObject* parent) : QOAuthHttpServerReplyHandler(QHostAddress::LocalHost, 0, parent) {
    setCallbackText(localized(QStringLiteral("You can close this page and go back to the application.")));
}

void LoopbackReplyHandler::networkReplyFinished(QNetworkReply* reply) {
    reply->deleteLater();
    const TokenReply answer = TokenReply::read(reply->readAll(), reply->error() != QNetworkReply::NoError);
    if (!answer.tokens) {
        // The body's own word wins over the transport's text: a 400 whose JSON has "error":
        // "invalid_grant" reports "invalid_grant".
        emit tokenRequestFailed(answer.error.isEmpty() ? reply->errorString() : answer.error, answer.description);
        return;
    }
    emit tokensReceived(*answer.tokens);
}

}  // namespace kuldar
