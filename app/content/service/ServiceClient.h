#pragma once

#include "app/content/service/ServiceTask.h"
#include "app/platform/HttpClient.h"
#include "app/foundation/util/HttpRequestSerializer.h"

#include <QFuture>
#include <QJsonValue>
#include <QObject>
#include <QStringList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>
#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class MultipartFormData;

// One client of the content service over the platform's HTTP client (no cookies, no cache):
// an optional base address, a request serializer holding the client's headers and time-out,
// and a check of every answer (a status from 200 to 299 and, with a body, one of the accepted
// content types). Relative paths are joined to the base with exactly one "/"; absolute addresses
// are taken as they are. A client with a base carries the user's token, so it sends only to its
// base's scheme, host and port and follows redirects only there. The time-out counts from the
// last bytes that moved. Requests are logged by method and path only, class codes, tokens and
// people's identifiers in the path masked: queries, parameters, headers and bodies may hold
// passwords and tokens. A request cut off with its client fails as a cancelled transport
// (HttpClient::Cancelled). Main thread only.
class ServiceClient : public QObject {
    Q_OBJECT
public:
    // Requests refused before anything is sent.
    static inline const QString errorDomain = QStringLiteral("ServiceClient");
    enum ErrorCode { NoBaseAddress = 1, UnsupportedAddress = 2, OtherOrigin = 3 };
    // Answers that fail the check: the status under "status", the body under "body".
    static inline const QString validationErrorDomain = QStringLiteral("HttpResponseValidation");
    enum ValidationCode { UnacceptableStatusCode = -1011, UnacceptableContentType = -1016 };
    // Accepted answers whose body is not JSON.
    static inline const QString jsonErrorDomain = QStringLiteral("JSONSerialization");
    static constexpr int jsonUnreadable = 3840;
    static inline const QStringList jsonContentTypes{QStringLiteral("application/json"), QStringLiteral("text/json"),
                                                     QStringLiteral("text/javascript")};

    // Every task's body as it goes out: the bytes since the last report, the bytes so far and the
    // total. Runs on the main thread.
    using BodySent = std::function<void(const ServiceTask& task, qint64 bytesSent, qint64 totalBytesSent, qint64 totalBytesExpected)>;
    using Progress = std::function<void(qint64 done, qint64 total)>;
    using Construction = std::function<void(MultipartFormData& formData)>;

    struct Call {
        ServiceTaskPtr task;
        QFuture<HttpResponse> response;  // the checked answer, or the failure
    };

    ServiceClient(std::optional<QUrl> baseUrl, std::chrono::milliseconds timeout, QStringList acceptableContentTypes,
                  QObject* parent = nullptr);
    ~ServiceClient() override;

    const std::optional<QUrl>& baseUrl() const { return baseUrl_; }
    // The largest answer body its requests take (HttpRequest::maximumBodySize).
    void setMaximumResponseSize(qint64 bytes) { maximumResponseSize_ = bytes; }
    // Its headers go with every request of this client.
    HttpRequestSerializer& requestSerializer() { return serializer_; }
    void setTaskDidSendBodyDataBlock(BodySent block) { bodySent_ = std::move(block); }

    // The address `path` names. Throws Error(errorDomain) for a relative path without a base, an
    // address that is not http or https with a host, or (with a base) one on another origin.
    QUrl urlForPath(const QString& path) const;

    // Sends `method` with the parameters in the query (GET, HEAD, DELETE) or a JSON body. Throws
    // as urlForPath, before anything is sent.
    Call dataTask(const QByteArray& method, const QString& path, const QVariantMap& parameters);
    // Sends a multipart body: the parameters as form fields, then what `construction` appends.
    // Throws as urlForPath, or the form's own Error when it cannot be built; nothing is sent then.
    Call multipartTask(const QByteArray& method, const QString& path, const QVariantMap& parameters,
                       const Construction& construction, Progress uploadProgress = {});

    // Deletes the client once its requests have finished (at once without any): a client that
    // is replaced lets the requests it sent run to their end.
    void retire();

    // The JSON value of an answer: bare values too, null for an empty body. Throws
    // Error(jsonErrorDomain) when it is not JSON.
    static QJsonValue jsonObject(const HttpResponse& response);

private:
    Call send(HttpRequest request, Progress uploadProgress);
    static void check(const HttpResponse& response, const QStringList& acceptableContentTypes);

    std::optional<QUrl> baseUrl_;
    QStringList acceptableContentTypes_;
    HttpRequestSerializer serializer_;
    HttpClient client_;
    BodySent bodySent_;
    qint64 maximumResponseSize_ = HttpRequest::defaultMaximumBodySize;
    // Shared with the requests' continuations, which may end while the client is being destroyed.
    struct InFlight {
        ServiceClient* client = nullptr;
        int count = 0;
        bool retired = false;
    };
    std::shared_ptr<InFlight> inFlight_;
};

}  // namespace kuldar
