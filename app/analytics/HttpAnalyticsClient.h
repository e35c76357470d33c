#pragma once

#include "app/analytics/AnalyticsClient.h"
#include "app/platform/HttpRequest.h"

#include <QList>
#include <QUrl>

#include <memory>
#include <mutex>
#include <optional>

namespace kuldar {

class CrashReporter;
class HttpClient;

// Posts each event as JSON ({"event", "properties", "time", and "user_id" unless child privacy
// is on}) to the configured endpoint, the service key in the header "X-Api-Key" when one is set.
// Posts go through the platform HTTP client on the main thread, one at a time in the order the
// events came; a post that fails is logged to the crash reporter and dropped (analytics is best
// effort). Without an endpoint nothing is posted. The key is never logged and never put in an
// event.
class HttpAnalyticsClient : public AnalyticsClient {
public:
    static inline const QByteArray keyHeader = QByteArrayLiteral("X-Api-Key");
    // Events waiting while the service is slow; later ones are dropped until the queue drains.
    static constexpr qsizetype maxPending = 500;

    explicit HttpAnalyticsClient(std::optional<QUrl> endpoint, CrashReporter* log = nullptr);
    ~HttpAnalyticsClient() override;

    void setApiKey(const QString& key) override;
    void enableChildPrivacy() override;
    void setUserId(const QString& userId) override;
    void logEvent(const QString& name, const QVariantMap& properties) override;

private:
    HttpRequest requestFor(const QString& name, const QVariantMap& properties) const;
    void sendNext();

    const std::optional<QUrl> endpoint_;
    CrashReporter* const log_;
    mutable std::mutex mutex_;  // guards the three settings below
    QString apiKey_;
    QString userId_;
    bool childPrivacy_ = false;
    // Main thread only.
    std::unique_ptr<HttpClient> http_;
    QList<HttpRequest> pending_;
    bool sending_ = false;
    bool overflowing_ = false;
};

}  // namespace kuldar
