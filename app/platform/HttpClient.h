#pragma once

#include "app/platform/HttpRequest.h"

#include <QFuture>
#include <QJsonDocument>
#include <QJsonValue>
#include <QNetworkAccessManager>
#include <QObject>

#include <memory>
#include <vector>

template <typename T>
class QPromise;

namespace kuldar {

class Error;

// The application's HTTP client, on the main thread. Requests carry no cookies and are never
// answered from or stored in a cache. Every failure comes as an Error: transport failures in
// `errorDomain` with the codes below, answers of status 400 and above in `statusDomain` with the
// status as code (and the body in the user info under "body"). Bodies and headers are never
// logged. Time-outs run on the main queue, so tests drive them on virtual time.
class HttpClient : public QObject {
    Q_OBJECT
public:
    static inline const QString errorDomain = QStringLiteral("HttpClient");
    static inline const QString statusDomain = QStringLiteral("HttpStatus");
    enum ErrorCode {
        Unknown = -1,
        Cancelled = -999,
        TimedOut = -1001,
        CannotFindHost = -1003,
        CannotConnect = -1004,
        ConnectionLost = -1005,
        NotConnectedToInternet = -1009,
        BadServerResponse = -1011,
        CannotParseResponse = -1017,
        ResponseTooLarge = -1103,
    };

    explicit HttpClient(QObject* parent = nullptr);
    ~HttpClient() override;

    QFuture<HttpResponse> send(const HttpRequest& request);
    // The body as JSON; throws Error (CannotParseResponse) when it is not JSON.
    static QJsonDocument json(const HttpResponse& response);
    // The body as any JSON value, a bare `true` or `"text"` too; an empty body is null. Throws
    // Error (CannotParseResponse) when it is not JSON.
    static QJsonValue jsonValue(const HttpResponse& response);

private:
    QNetworkAccessManager manager_;
    // The requests still on the way. A client that goes cancels them itself, on its own thread:
    // the network layer may let go of a reply on a thread of its own, and a promise dropped
    // there would run what waits for it on that thread.
    std::vector<std::weak_ptr<QPromise<HttpResponse>>> pending_;
};

}  // namespace kuldar
