#pragma once

#include "app/platform/HttpClient.h"
#include "app/foundation/util/HttpDataTask.h"
#include "app/foundation/util/HttpRequestSerializer.h"

#include <QObject>
#include <QUrl>
#include <QVariantMap>

#include <functional>

namespace kuldar {

// An HTTP session over the platform's client: a base address that relative addresses resolve
// against, a request serializer, and data tasks whose handlers run on the main thread. Each
// request is logged by its method and path only: queries, parameters, headers and bodies may
// hold passwords and tokens.
class HttpSessionManager : public QObject {
    Q_OBJECT
public:
    using Progress = std::function<void(qint64 done, qint64 total)>;

    explicit HttpSessionManager(QUrl baseUrl = {}, QObject* parent = nullptr);

    const QUrl& baseUrl() const { return baseUrl_; }
    HttpRequestSerializer& requestSerializer() { return serializer_; }
    HttpClient& client() { return client_; }

    // A suspended task for `urlString` (resolved against the base) with `parameters`, or none
    // when no request can be built of them: the failure handler then runs on a later turn of the
    // main thread, without a task.
    HttpDataTask* dataTask(const QByteArray& method, const QString& urlString, const QVariantMap& parameters,
                           Progress uploadProgress, Progress downloadProgress, HttpDataTask::Success success,
                           HttpDataTask::Failure failure);
    // An OPTIONS request, already sent; none when it cannot be built.
    HttpDataTask* OPTIONS(const QString& urlString, HttpDataTask::Success success, HttpDataTask::Failure failure);

private:
    QUrl baseUrl_;
    HttpRequestSerializer serializer_;
    HttpClient client_;
};

}  // namespace kuldar
