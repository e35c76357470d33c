#include "app/platform/HttpClient.h"

#include "app/platform/Error.h"
#include "app/platform/StringFormat.h"
#include "app/platform/StringTable.h"
#include "app/platform/UploadStream.h"
#include "link/platform/MainQueue.h"

#include <QHttpMultiPart>
#include <QJsonArray>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QPointer>
#include <QPromise>
#include <QString>

#include <memory>

namespace kuldar {

namespace {

Error transportError(HttpClient::ErrorCode code, const QString& reason) {
    QString message;
    switch (code) {
    case HttpClient::TimedOut: message = localized(QStringLiteral("The request timed out.")); break;
    case HttpClient::CannotFindHost: message = localized(QStringLiteral("A server with the specified hostname could not be found.")); break;
    case HttpClient::CannotConnect: message = localized(QStringLiteral("Could not connect to the server.")); break;
    case HttpClient::ConnectionLost: message = localized(QStringLiteral("The network connection was lost.")); break;
    case HttpClient::NotConnectedToInternet: message = localized(QStringLiteral("The Internet connection appears to be offline.")); break;
    case HttpClient::BadServerResponse: message = localized(QStringLiteral("The server returned a bad response.")); break;
    case HttpClient::CannotParseResponse: message = localized(QStringLiteral("The server's response could not be read.")); break;
    case HttpClient::ResponseTooLarge: message = localized(QStringLiteral("The server's response is larger than the application accepts.")); break;
    case HttpClient::Cancelled: message = localized(QStringLiteral("The request was cancelled.")); break;
    case HttpClient::Unknown: message = localized(QStringLiteral("The request failed.")); break;
    }
    return Error(HttpClient::errorDomain, code, message, reason);
}

HttpClient::ErrorCode codeFor(QNetworkReply::NetworkError error, bool timedOut) {
    switch (error) {
    case QNetworkReply::OperationCanceledError: return timedOut ? HttpClient::TimedOut : HttpClient::Cancelled;
    case QNetworkReply::TimeoutError: return HttpClient::TimedOut;
    case QNetworkReply::HostNotFoundError: return HttpClient::CannotFindHost;
    case QNetworkReply::ConnectionRefusedError: return HttpClient::CannotConnect;
    case QNetworkReply::RemoteHostClosedError:
    // The connection closed before the answer and the body cannot go again (UploadStream).
    case QNetworkReply::ContentReSendError:
    // A socket error Qt has no name for, such as the peer resetting the connection while a large
    // body is still going out.
    case QNetworkReply::UnknownNetworkError: return HttpClient::ConnectionLost;
    case QNetworkReply::NetworkSessionFailedError:
    case QNetworkReply::TemporaryNetworkFailureError: return HttpClient::NotConnectedToInternet;
    case QNetworkReply::ProtocolFailure:
    case QNetworkReply::UnknownServerError: return HttpClient::BadServerResponse;
    default: return HttpClient::Unknown;
    }
}

HttpResponse responseOf(QNetworkReply* reply) {
    HttpResponse response;
    response.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    for (const auto& header : reply->rawHeaderPairs()) response.headers.append(header);
    if (reply->isOpen()) response.body = reply->readAll();  // an aborted reply is closed
    return response;
}

// Sending these again makes a second of what they create or do.
bool isIdempotent(const QByteArray& method) {
    static const QList<QByteArray> idempotent{"GET", "HEAD", "PUT", "DELETE", "OPTIONS"};
    return idempotent.contains(method.toUpper());
}

// A body the network layer cannot send a second time on its own; none for requests it may.
std::shared_ptr<QIODevice> onceOnlyBody(const HttpRequest& request, QNetworkRequest& networkRequest) {
    if (request.multipart || isIdempotent(request.method)) return nullptr;
    networkRequest.setHeader(QNetworkRequest::ContentLengthHeader, request.body.size());
    return std::make_shared<UploadStream>(request.body);
}

}  // namespace

QByteArray HttpResponse::header(const QByteArray& name) const {
    for (const auto& [key, value] : headers)
        if (key.compare(name, Qt::CaseInsensitive) == 0) return value;
    return {};
}

HttpClient::HttpClient(QObject* parent) : QObject(parent) {
    manager_.setParent(this);  // its replies are the client's descendants
    manager_.setCookieJar(nullptr);
}

HttpClient::~HttpClient() {
    for (const std::weak_ptr<QPromise<HttpResponse>>& weak : pending_) {
        const std::shared_ptr<QPromise<HttpResponse>> promise = weak.lock();
        if (!promise || promise->future().isFinished()) continue;
        promise->future().cancel();
        promise->finish();
    }
}

QFuture<HttpResponse> HttpClient::send(const HttpRequest& request) {
    QNetworkRequest networkRequest(request.url);
    for (const auto& [name, value] : request.headers) networkRequest.setRawHeader(name, value);
    networkRequest.setAttribute(QNetworkRequest::CookieLoadControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CookieSaveControlAttribute, QNetworkRequest::Manual);
    networkRequest.setAttribute(QNetworkRequest::CacheLoadControlAttribute, QNetworkRequest::AlwaysNetwork);
    networkRequest.setAttribute(QNetworkRequest::CacheSaveControlAttribute, false);
    if (request.redirectsStayOnOrigin)
        networkRequest.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::SameOriginRedirectPolicy);
    // Qt's own transfer time-out already counts from the last bytes that moved.
    if (!MainQueue::isInstalled()) networkRequest.setTransferTimeout(static_cast<int>(request.timeout.count()));

    // The multipart body's parts are streams of their own that cannot be rewound.
    std::shared_ptr<QIODevice> body = onceOnlyBody(request, networkRequest);
    QNetworkReply* reply = request.multipart ? manager_.sendCustomRequest(networkRequest, request.method, request.multipart.get())
                           : body            ? manager_.sendCustomRequest(networkRequest, request.method, body.get())
                                             : manager_.sendCustomRequest(networkRequest, request.method, request.body);
    if (request.uploadProgress) connect(reply, &QNetworkReply::uploadProgress, this, request.uploadProgress);
    if (request.downloadProgress) connect(reply, &QNetworkReply::downloadProgress, this, request.downloadProgress);
    auto promise = std::make_shared<QPromise<HttpResponse>>();
    promise->start();
    std::erase_if(pending_, [](const std::weak_ptr<QPromise<HttpResponse>>& weak) { return weak.expired(); });
    pending_.push_back(promise);
    auto timedOut = std::make_shared<bool>(false);
    auto timeout = std::make_shared<MainQueue::TaskId>(0);
    auto arm = [reply = QPointer(reply), timedOut, timeout, delay = request.timeout] {
        if (!MainQueue::isInstalled()) return;
        if (*timeout) MainQueue::shared().cancel(*timeout);
        *timeout = MainQueue::shared().postAfter(delay, [reply, timedOut] {
            if (!reply || reply->isFinished()) return;
            *timedOut = true;
            reply->abort();
        });
    };
    arm();
    if (request.timeoutWhenIdle) {
        // Every arrival of the answer counts (Qt reports download progress at most every 100 ms).
        connect(reply, &QNetworkReply::uploadProgress, this, arm);
        connect(reply, &QNetworkReply::readyRead, this, arm);
    }
    // A body over the limit is refused as soon as it is announced or has come that far.
    auto tooLarge = std::make_shared<bool>(false);
    const auto refuseOver = [reply = QPointer(reply), tooLarge, limit = request.maximumBodySize](qint64 size) {
        if (size <= limit || !reply || reply->isFinished()) return;
        *tooLarge = true;
        reply->abort();
    };
    connect(reply, &QNetworkReply::metaDataChanged, this, [reply, refuseOver] {
        bool known = false;
        const qint64 length = reply->header(QNetworkRequest::ContentLengthHeader).toLongLong(&known);
        if (known) refuseOver(length);
    });
    // Nothing reads the reply before it has finished, so what it holds is all that came; Qt's own
    // progress signal is held back for 100 ms and would let a fast sender pass the limit.
    connect(reply, &QNetworkReply::readyRead, this, [reply, refuseOver] { refuseOver(reply->bytesAvailable()); });
    const bool failOnErrorStatus = request.failOnErrorStatus;
    // The lambda holds the body, which the reply reads until it has finished.
    connect(reply, &QNetworkReply::finished, this,
            [reply, promise, timedOut, tooLarge, timeout, failOnErrorStatus, limit = request.maximumBodySize, multipart = request.multipart,
             body] {
        if (*timeout && MainQueue::isInstalled()) MainQueue::shared().cancel(*timeout);
        reply->deleteLater();
        HttpResponse response = responseOf(reply);
        // A connection lost after the headers leaves a status but not the whole body: a failure.
        // A redirect that was not followed is an answer (its status), not a cut.
        const QNetworkReply::NetworkError error = reply->error();
        const bool cutOff = error != QNetworkReply::NoError && error < QNetworkReply::ContentAccessDenied &&
                            error != QNetworkReply::InsecureRedirectError && error != QNetworkReply::TooManyRedirectsError;
        const bool answered = response.status > 0 && !*timedOut && !cutOff;
        if (*tooLarge) {
            promise->setException(std::make_exception_ptr(
                transportError(ResponseTooLarge, QStringLiteral("%1: more than %2 bytes").arg(reply->url().toString(QUrl::RemoveQuery), QString::number(limit)))));
        } else if (!answered) {
            promise->setException(std::make_exception_ptr(transportError(codeFor(reply->error(), *timedOut), reply->errorString())));
        } else if (failOnErrorStatus && response.status >= 400) {
            promise->setException(std::make_exception_ptr(
                Error(statusDomain, response.status,
                      localizedFormat(QStringLiteral("The server answered with status %d."), {response.status}),
                      reply->attribute(QNetworkRequest::HttpReasonPhraseAttribute).toString(),
                      {{QStringLiteral("body"), response.body}})));
        } else {
            promise->addResult(std::move(response));
        }
        promise->finish();
    });
    return promise->future();
}

QJsonDocument HttpClient::json(const HttpResponse& response) {
    QJsonParseError parseError{};
    QJsonDocument document = QJsonDocument::fromJson(response.body, &parseError);
    if (parseError.error != QJsonParseError::NoError) throw transportError(CannotParseResponse, parseError.errorString());
    return document;
}

QJsonValue HttpClient::jsonValue(const HttpResponse& response) {
    if (response.body.trimmed().isEmpty()) return QJsonValue(QJsonValue::Null);
    // Qt reads only objects and arrays at the top: a bare value is read as the one element of an
    // array around it.
    QJsonParseError parseError{};
    const QJsonDocument document = QJsonDocument::fromJson('[' + response.body + ']', &parseError);
    if (parseError.error != QJsonParseError::NoError || document.array().size() != 1)
        throw transportError(CannotParseResponse, parseError.errorString());
    return document.array().first();
}

}  // namespace kuldar
