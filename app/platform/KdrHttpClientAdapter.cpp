/*
 * Translates between two HTTP vocabularies: a request is copied into the application's types, sent
 * from the client's own thread, and its outcome folded into one response. An answer has no error
 * and carries its status; a failure has an error text, status 0 and an empty body.
 */
#include "app/platform/KdrHttpClientAdapter.h"

#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"

#include <QMetaObject>

namespace kuldar {

namespace {
HttpRequest toHttpRequest(const KDRHttpRequest& request) {
    HttpRequest converted;
    converted.method = QByteArray::fromStdString(request.method);
    converted.url = QUrl(QString::fromStdString(request.url));
    for (const auto& [name, value] : request.headers)
        converted.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
    converted.body = QByteArray(reinterpret_cast<const char*>(request.body.data()), static_cast<qsizetype>(request.body.size()));
    converted.timeout = request.timeout;
    // With this off, a 404 arrives as a response with its status and body, not as an Error that
    // would lose both.
    converted.failOnErrorStatus = false;  // the toy layer reads the status itself
    return converted;
}
}  // namespace

KdrHttpClientAdapter::KdrHttpClientAdapter(HttpClient* client) : client_(client) {}

void KdrHttpClientAdapter::send(const KDRHttpRequest& request, Completion completion) {
    if (!client_) {
        completion(KDRHttpResponse{std::string("The HTTP client is gone."), 0, {}});
        return;
    }
    // The request is converted before the call is posted, so the queued work holds its own copy
    // and the caller's may go away once send returns.
    QMetaObject::invokeMethod(client_.data(), [client = client_, request = toHttpRequest(request), completion] {
        client->send(request)
            .then(client.data(),
                  [completion](const HttpResponse& response) {
                      completion(KDRHttpResponse{std::nullopt, response.status,
                                                 std::vector<uint8_t>(response.body.begin(), response.body.end())});
                  })
            .onFailed(client.data(), [completion](const Error& error) {
                completion(KDRHttpResponse{error.message().toStdString(), 0, {}});
            });
    });
}

}  // namespace kuldar
