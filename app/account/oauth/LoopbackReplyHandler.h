#pragma once

#include <QOAuthHttpServerReplyHandler>

namespace kuldar {

// The browser's redirect comes back to a server on 127.0.0.1 only. The token endpoint's answer
// is read here in full: an HTTP error or a body that is no JSON object is reported
// (tokenRequestFailed) where the library's own handler would only log it and leave the sign-in
// waiting.
class LoopbackReplyHandler : public QOAuthHttpServerReplyHandler {
    Q_OBJECT
public:
    explicit LoopbackReplyHandler(QObject* parent = nullptr);

    void networkReplyFinished(QNetworkReply* reply) override;

signals:
    // The service's "error" and "error_description" when it gave them, else the transport's text.
    void tokenRequestFailed(const QString& error, const QString& description);
};

}  // namespace kuldar
