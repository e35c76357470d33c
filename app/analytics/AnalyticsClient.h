#pragma once

#include <QString>
#include <QVariantMap>

namespace kuldar {

// The analytics service client the manager hands its events to. The key, the child-privacy
// switch and the user id may be set from any thread; events are logged on the main thread.
class AnalyticsClient {
public:
    virtual ~AnalyticsClient() = default;

    virtual void setApiKey(const QString& key) = 0;
    // Leaves out of every event whatever identifies the user.
    virtual void enableChildPrivacy() = 0;
    virtual void setUserId(const QString& userId) = 0;
    virtual void logEvent(const QString& name, const QVariantMap& properties) = 0;

    // The installed client, else the application's HTTP client (HttpAnalyticsClient) configured
    // from the user's "analytics-configuration" file, made on first use.
    static AnalyticsClient& shared();
    // Tests install their own; nullptr returns to the HTTP client. The client is not owned.
    static void install(AnalyticsClient* client);
};

}  // namespace kuldar
