#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QUrl>

#include <chrono>
#include <functional>
#include <memory>

class QHttpMultiPart;

namespace kuldar {

using HttpHeaders = QList<QPair<QByteArray, QByteArray>>;

struct HttpRequest {
    QByteArray method = "GET";
    QUrl url;
    HttpHeaders headers;
    QByteArray body;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    // Counts the time-out from the last bytes sent or received instead of from the start, so a
    // long upload that keeps moving is not cut off.
    bool timeoutWhenIdle = false;
    // Follows a redirect only to the same scheme, host and port: for requests carrying a secret.
    bool redirectsStayOnOrigin = false;
    // A multipart body streamed from its parts, sent instead of `body`; the content type with its
    // boundary is set from it. The client keeps it alive until the answer is in.
    std::shared_ptr<QHttpMultiPart> multipart;
    // An answer with status 400 or above fails the request with its status as the error code.
    bool failOnErrorStatus = true;
    // An answer whose body is larger fails (HttpClient::ResponseTooLarge) as soon as its length
    // is announced or its bytes pass it, so that it is never held whole.
    static constexpr qint64 defaultMaximumBodySize = 64 * 1024 * 1024;
    qint64 maximumBodySize = defaultMaximumBodySize;
    // Called on the main thread as the body goes out and the answer comes in: bytes so far and
    // the total (-1 while the total is unknown).
    std::function<void(qint64 done, qint64 total)> uploadProgress;
    std::function<void(qint64 done, qint64 total)> downloadProgress;
};

struct HttpResponse {
    int status = 0;
    HttpHeaders headers;
    QByteArray body;

    // The first header of that name, compared without regard to case.
    QByteArray header(const QByteArray& name) const;
};

}  // namespace kuldar
