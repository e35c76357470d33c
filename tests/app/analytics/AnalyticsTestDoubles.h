/*
 * Supplies the collaborators that the analytics tests put around the manager: a client that
 * records, fakes whose public fields a test sets directly, a crash reporter that logs into a
 * temporary folder, and a small vocabulary. Calls flow from the manager into these objects, and a
 * test then reads the recorded events or log lines back. None of them locks its data, so a test
 * must read after the reporting work is done.
 */
#pragma once

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsClient.h"
#include "app/analytics/AnalyticsKeySource.h"
#include "app/analytics/AnalyticsReachability.h"
#include "app/analytics/AnalyticsRobotState.h"
#include "app/platform/CrashReporter.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>
#include <QThread>

#include <map>
#include <vector>

namespace kuldar::test {

// The analytics client of tests: keeps what the manager hands it.
class RecordingAnalyticsClient : public AnalyticsClient {
public:
    struct Event {
        QString name;
        QVariantMap properties;
    };

    void setApiKey(const QString& key) override { apiKey = key; }
    void enableChildPrivacy() override { childPrivacy = true; }
    void setUserId(const QString& id) override { userId = id; }
    // Events are appended in call order with their own copy of the properties, so they can be
    // compared after the caller's map is gone.
    void logEvent(const QString& name, const QVariantMap& properties) override { events.push_back({name, properties}); }

    // Optional so that a test can tell "no key was given" from "an empty key was given".
    std::optional<QString> apiKey;
    bool childPrivacy = false;
    QString userId;
    std::vector<Event> events;
};

// Installs a client for as long as it lives.
class InstalledClient {
public:
    explicit InstalledClient(AnalyticsClient* client) { AnalyticsClient::install(client); }
    // Leaves no client installed, whatever was there before, so nested installations do not
    // restore the outer one.
    ~InstalledClient() { AnalyticsClient::install(nullptr); }
    // A copy's destructor would uninstall the client while the original is still in use.
    InstalledClient(const InstalledClient&) = delete;
    InstalledClient& operator=(const InstalledClient&) = delete;
};

class FakeRobotState : public AnalyticsRobotState {
public:
    // Called from a const method, hence the mutable list. The recorded threads show where the
    // manager reads the robot's state.
    bool isRobotConnected() const override {
        readers.push_back(QThread::currentThread());
        return connected;
    }
    int robotType() const override { return type; }
    qint64 robotStatsId() const override { return statsId; }
    // A type without a row gives nullopt. With the default names that is the case for everything
    // but 3 and 11.
    std::optional<QString> robotTypeName(int robotType) const override {
        const auto row = names.find(robotType);
        if (row == names.end()) return std::nullopt;
        return row->second;
    }

    bool connected = false;
    int type = 0;
    qint64 statsId = -1;
    std::map<int, QString> names{{3, QStringLiteral("TX5D")}, {11, QStringLiteral("Robot")}};
    mutable std::vector<QThread*> readers;
};

class FakeReachability : public AnalyticsReachability {
public:
    bool isOnline() const override { return online; }
    bool online = true;
};

// Returns the same key on each call; nullopt plays a configuration that has no key.
class FixedKeySource : public AnalyticsKeySource {
public:
    explicit FixedKeySource(std::optional<QString> key) : key_(std::move(key)) {}
    std::optional<QString> analyticsApiKey() const override { return key_; }

private:
    std::optional<QString> key_;
};

// A crash reporter writing into a temporary folder, and the texts of its lines (without times).
class TemporaryCrashReporter : public CrashReporter {
public:
    // The folder is a member and does not exist yet while the base class is constructed, so the
    // log is opened in the body, where its path is ready.
    TemporaryCrashReporter() { openLog(folder.path()); }

    // Reads the file afresh on each call, so a list taken earlier does not grow. Everything up to
    // a line's first space is cut off: "T Event: x" gives "Event: x". If the file cannot be opened
    // the result is an empty list, the same as for no lines.
    QStringList lines() const {
        QFile file(logPath());
        if (!file.open(QIODevice::ReadOnly)) return {};
        QStringList texts;
        for (const QString& line : QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'), Qt::SkipEmptyParts))
            texts.append(line.section(QLatin1Char(' '), 1));
        return texts;
    }
    QString text() const { return lines().join(QLatin1Char('\n')); }

    QTemporaryDir folder;
};

// The words the manager reads, spelled in mixed case so that tests see where case changes.
inline std::shared_ptr<const Analytics> testVocabulary() {
    // The outer keys are table names and the inner keys are field names, which have to match those
    // that Analytics knows. Words left out are absent, and tests rely on that, for instance for
    // ErrorType::programError. Changing a spelling here changes the expected texts in several
    // tests.
    const QVariantMap words{
        {QStringLiteral("pageName"), QVariantMap{{"page", "Page"}, {"viewed", "Viewed"}, {"driving", "Driving"}}},
        {QStringLiteral("eventName"), QVariantMap{{"error", "Error"}, {"programSaved", "Program Saved"}}},
        {QStringLiteral("propertyKey"),
         QVariantMap{{"robot", "Robot"}, {"online", "Online"}, {"type", "Type"}, {"message", "Message"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"yes", "Yes"},
                                                      {"no", "No"},
                                                      {"none", "None"},
                                                      {"qvx", "QVX"},
                                                      {"qvx_plus", "QVX Plus"},
                                                      {"qvx_unknown", "QVX Unknown"}}},
        {QStringLiteral("errorType"), QVariantMap{{"sensorDbException", "Sensor DB Exception"}}},
    };
    return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
}

}  // namespace kuldar::test
