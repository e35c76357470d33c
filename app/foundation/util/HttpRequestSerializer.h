#pragma once

#include "app/platform/HttpRequest.h"

#include <QByteArray>
#include <QList>
#include <QUrl>
#include <QVariantMap>

#include <chrono>

namespace kuldar {

// Builds the requests of a session: the parameters go into the query for GET, HEAD and DELETE
// and into a JSON body for every other method; every request carries the serializer's headers
// and time-out.
class HttpRequestSerializer {
public:
    static inline const QString errorDomain = QStringLiteral("HttpRequestSerializer");
    enum ErrorCode { UnsupportedURL = 1 };

    HttpHeaders headers;
    std::chrono::milliseconds timeout{std::chrono::seconds(60)};
    QList<QByteArray> methodsEncodingParametersInURI{"GET", "HEAD", "DELETE"};

    // Throws Error(UnsupportedURL) for an address that is not http or https with a host: no
    // request may read a local file or reach another kind of service.
    HttpRequest requestWithMethod(const QByteArray& method, const QUrl& url, const QVariantMap& parameters) const;
};

}  // namespace kuldar
