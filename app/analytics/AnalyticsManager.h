#pragma once

#include "app/platform/Error.h"

#include <QByteArray>
#include <QString>
#include <QVariantMap>

#include <atomic>
#include <functional>
#include <memory>
#include <optional>

namespace kuldar {

class AnalyticsKeySource;
class AnalyticsReachability;
class AnalyticsRobotState;
class CrashReporter;

// The one facade through which the application reports usage: events, screen views and errors.
// Every report is written to the crash reporter's log and handed to the analytics client, with
// the name, every property key and every text value lower-cased and the common properties
// `robot` and `online` added when the caller did not give them. Names come from the vocabulary
// (Analytics); a report whose name is absent or empty is skipped, and nothing here ever fails
// its caller. Reports may come from any thread: they are carried out on the main thread, where
// the robot state is read. The service key is never logged and never put in an event.
class AnalyticsManager {
public:
    // The robot type of the rover, and the statistics ids of its two models.
    static constexpr int roverRobotType = 10;
    static constexpr qint64 roverPlusStatsId = 26;
    static constexpr qint64 roverStatsId = 23;
    // With this variable in the environment (any value) the client gets no key.
    static inline const char* const noKeyEnvironmentVariable = "RUNNING_PROD_XCODE";

    // The configuration installs its key source before the first sharedInstance() call; without
    // one the client gets no key.
    static void installKeySource(const AnalyticsKeySource* source);
    // The one manager, made on first use (the shell makes it at start, after the configuration).
    static AnalyticsManager& sharedInstance();

    // Hands the client (AnalyticsClient::shared()) the key from `keySource`, unless the
    // environment says otherwise, and switches its child-privacy control on.
    explicit AnalyticsManager(const AnalyticsKeySource* keySource);
    ~AnalyticsManager();
    AnalyticsManager(const AnalyticsManager&) = delete;
    AnalyticsManager& operator=(const AnalyticsManager&) = delete;

    // Installed by robot management; none means no robot connected. Not owned.
    void setRobotState(const AnalyticsRobotState* state);
    // None means the platform's reachability. Not owned.
    void setReachability(const AnalyticsReachability* reachability);

    CrashReporter* crashReporter() const { return crashReporter_; }
    void setCrashReporter(CrashReporter* crashReporter) { crashReporter_ = crashReporter; }

    void trackEvent(const std::optional<QString>& name, const QVariantMap& properties = {});
    // Sends the event "<page word> <screen name> <viewed word>".
    void trackScreen(const std::optional<QString>& name);
    void trackScreen(const std::optional<QString>& name, const QVariantMap& properties);
    // Sends the `error` event with `type` (the name) and `message` (the error's message, else its
    // failure reason, else "n/a"); an error object is also recorded with the crash reporter.
    void trackError(const std::optional<QString>& name, const std::optional<Error>& error, const QVariantMap& properties = {});

    // Main thread only: the caller's properties plus `robot` and `online` where missing.
    QVariantMap propertiesWithExtras(const QVariantMap& properties) const;
    // Main thread only: propertiesWithExtras with keys and text values lower-cased; of two keys
    // that become one, the later in key order wins.
    QVariantMap lowercasedPropertiesWithExtras(const QVariantMap& properties) const;
    // Main thread only: the connected robot's name for the `robot` property.
    std::optional<QString> getRobotNameFromTypeOrStatsId() const;

    void setUserID(const QString& userId);
    void registerDeviceToken(const std::optional<QByteArray>& token);
    // "System: <operating system> <machine>".
    QString systemDetails() const;
    // The machine's hardware name, as uname gives it.
    QString deviceModel() const;
    // Keys and text values with every space replaced by "_"; adds nothing.
    std::optional<QVariantMap> crashReporterPropertiesWithExtras(const std::optional<QVariantMap>& properties) const;

private:
    void onMainThread(std::function<void()> report);
    void reportEvent(const QString& name, const QVariantMap& properties);
    void reportScreen(const QString& name, const QVariantMap& properties);
    void reportError(const QString& name, const std::optional<Error>& error, const QVariantMap& properties);
    void log(const QString& line) const;
    bool isOnline() const;

    std::atomic<const AnalyticsRobotState*> robotState_{nullptr};
    std::atomic<const AnalyticsReachability*> reachability_{nullptr};
    CrashReporter* crashReporter_;
    // Reports posted to the main thread run only while this is alive.
    std::shared_ptr<void> alive_;
};

}  // namespace kuldar
