/*
 * Resolves an address against the session's base, has the serializer build the request and wraps
 * it in a task that the caller or OPTIONS resumes. A refused request gives no task: its failure
 * handler is queued for a later turn of the main thread instead of being called from inside
 * dataTask. If the manager is destroyed before that turn, the handler is not called.
 */
#include "app/foundation/util/HttpSessionManager.h"

#include "app/platform/Error.h"
#include "link/platform/MainQueue.h"

#include <QLoggingCategory>
#include <QPointer>

namespace kuldar {

namespace {

Q_LOGGING_CATEGORY(sessionLog, "kuldar.http.session")

void later(QObject* context, std::function<void()> run) {
    auto guarded = [context = QPointer(context), run = std::move(run)] {
        if (context) run();
    };
    if (MainQueue::isInstalled())
        MainQueue::shared().post(std::move(guarded));
    else
        QMetaObject::invokeMethod(context, std::move(guarded), Qt::QueuedConnection);
}

}  // namespace

HttpSessionManager::HttpSessionManager(QUrl baseUrl, QObject* parent) : QObject(parent), baseUrl_(std::move(baseUrl)) {}

HttpDataTask* HttpSessionManager::dataTask(const QByteArray& method, const QString& urlString, const QVariantMap& parameters,
                                           Progress uploadProgress, Progress downloadProgress, HttpDataTask::Success success,
                                           HttpDataTask::Failure failure) {
    const QUrl relative(urlString, QUrl::StrictMode);
    // A text that strict parsing rejects is not resolved, so the serializer gets the invalid
    // address and refuses it. With a base path of /v1/, "items" resolves to /v1/items; with /v1
    // the last segment is replaced and the result is /items.
    const QUrl url = baseUrl_.isEmpty() || !relative.isValid() ? relative : baseUrl_.resolved(relative);
    qCInfo(sessionLog, "dataTask method: %s, path: %s", method.constData(), qPrintable(url.path()));
    HttpRequest request;
    try {
        request = serializer_.requestWithMethod(method, url, parameters);
    } catch (const Error& error) {
        // The closure holds a copy of the error, since the caught reference ends with this block.
        if (failure) later(this, [failure, error] { failure(nullptr, error); });
        return nullptr;
    }
    request.uploadProgress = std::move(uploadProgress);
    request.downloadProgress = std::move(downloadProgress);
    return new HttpDataTask(client_, std::move(request), std::move(success), std::move(failure), this);
}

HttpDataTask* HttpSessionManager::OPTIONS(const QString& urlString, HttpDataTask::Success success, HttpDataTask::Failure failure) {
    HttpDataTask* task = dataTask("OPTIONS", urlString, {}, {}, {}, std::move(success), std::move(failure));
    if (task) task->resume();
    return task;
}

}  // namespace kuldar
