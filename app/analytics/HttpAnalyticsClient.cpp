/*
 * Queues events as ready-made HTTP requests and posts them one after another. logEvent() builds a
 * request and starts sendNext() if no post is running; each finished post, delivered or failed,
 * calls sendNext() again until the queue is empty. The settings are guarded by a mutex because
 * they may change on any thread, while the queue and its flags belong to the main thread.
 */
#include "app/analytics/HttpAnalyticsClient.h"

#include "app/platform/CrashReporter.h"
#include "app/platform/Error.h"
#include "app/platform/HttpClient.h"

#include <QDateTime>
#include <QJsonDocument>
#include <QJsonObject>

namespace kuldar {

namespace {
constexpr std::chrono::seconds postTimeout{30};
}  // namespace

HttpAnalyticsClient::HttpAnalyticsClient(std::optional<QUrl> endpoint, CrashReporter* log)
    : endpoint_(std::move(endpoint)), log_(log ? log : &CrashReporter::shared()) {}

HttpAnalyticsClient::~HttpAnalyticsClient() = default;

void HttpAnalyticsClient::setApiKey(const QString& key) {
    const std::lock_guard lock(mutex_);
    apiKey_ = key;
}

void HttpAnalyticsClient::enableChildPrivacy() {
    const std::lock_guard lock(mutex_);
    childPrivacy_ = true;
}

void HttpAnalyticsClient::setUserId(const QString& userId) {
    const std::lock_guard lock(mutex_);
    userId_ = userId;
}

void HttpAnalyticsClient::logEvent(const QString& name, const QVariantMap& properties) {
    if (!endpoint_) return;
    // The request being posted has already left the queue, so it does not count towards the 500.
    // One finished post frees a place, but overflowing_ stays set until the queue is empty, which
    // keeps the log to one line per backlog.
    if (pending_.size() >= maxPending) {
        if (!overflowing_) log_->log(QStringLiteral("Analytics: the service is not keeping up; events are dropped until it does."));
        overflowing_ = true;
        return;
    }
    pending_.append(requestFor(name, properties));
    if (!sending_) sendNext();
}

// Time, user id and key are fixed when the event is queued, so a delayed post carries the time of
// the event and later settings do not alter it.
HttpRequest HttpAnalyticsClient::requestFor(const QString& name, const QVariantMap& properties) const {
    QJsonObject body{{QStringLiteral("event"), name},
                     {QStringLiteral("properties"), QJsonObject::fromVariantMap(properties)},
                     {QStringLiteral("time"), QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs)}};
    HttpRequest request;
    request.method = "POST";
    request.url = *endpoint_;
    request.timeout = postTimeout;
    request.headers.append({QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/json")});
    const std::lock_guard lock(mutex_);
    if (!userId_.isEmpty() && !childPrivacy_) body.insert(QStringLiteral("user_id"), userId_);
    if (!apiKey_.isEmpty()) request.headers.append({keyHeader, apiKey_.toUtf8()});
    request.body = QJsonDocument(body).toJson(QJsonDocument::Compact);
    return request;
}

void HttpAnalyticsClient::sendNext() {
    if (pending_.isEmpty()) {
        // Clearing sending_ lets the next logEvent() start the chain again.
        sending_ = false;
        overflowing_ = false;
        return;
    }
    sending_ = true;
    if (!http_) http_ = std::make_unique<HttpClient>();
    // With http_ as context, both continuations run on its thread, the main one, so they can use
    // the queue without a lock.
    http_->send(pending_.takeFirst())
        .then(http_.get(), [this](const HttpResponse&) { sendNext(); })
        .onFailed(http_.get(), [this](const Error& error) {
            // The message names the transport failure or the status; never a header or the body.
            log_->log(QStringLiteral("Analytics: an event was not delivered: %1").arg(error.message()));
            sendNext();
        });
}

}  // namespace kuldar
