/*
 * Builds a request from a method, an address and parameters, after refusing an address that is not
 * http or https or has no host. The method decides whether the parameters go into the query or
 * into a JSON body.
 */
#include "app/foundation/util/HttpRequestSerializer.h"

#include "app/platform/Error.h"
#include "app/platform/StringTable.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QUrlQuery>

namespace kuldar {

HttpRequest HttpRequestSerializer::requestWithMethod(const QByteArray& method, const QUrl& url, const QVariantMap& parameters) const {
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("http") && scheme != QLatin1String("https")) || url.host().isEmpty())
        throw Error(errorDomain, UnsupportedURL, localized(QStringLiteral("unsupported URL")));
    HttpRequest request;
    // Upper case before the lookup below, so "get" and "GET" are treated alike.
    request.method = method.toUpper();
    request.url = url;
    request.headers = headers;
    request.timeout = timeout;
    // Without parameters the address stays as given, and no body or Content-Type is added.
    if (parameters.isEmpty()) return request;
    if (methodsEncodingParametersInURI.contains(request.method)) {
        // An address with a query of its own (a next page's) keeps it; a parameter it carries
        // already takes the given value instead of going twice.
        QUrlQuery query(url);
        for (auto parameter = parameters.begin(); parameter != parameters.end(); ++parameter) {
            // Removing before adding replaces the value: page=1&size=5 with page set to 2 becomes
            // size=5&page=2.
            query.removeAllQueryItems(parameter.key());
            query.addQueryItem(parameter.key(), parameter.value().toString());
        }
        request.url.setQuery(query);
    } else {
        request.headers.append(qMakePair(QByteArray("Content-Type"), QByteArray("application/json")));
        request.body = QJsonDocument(QJsonObject::fromVariantMap(parameters)).toJson(QJsonDocument::Compact);
    }
    return request;
}

}  // namespace kuldar
