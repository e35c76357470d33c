/*
 * Turns tracking calls into log lines, client events and crash records. A track call drops an
 * empty name, then onMainThread() runs the matching report method at once or queues it. The report
 * method takes its fixed words from the vocabulary, completes and lower-cases the properties, logs
 * the result and passes it to the client current at that moment. The robot and reachability
 * sources are atomic pointers that may be set at any time, and while they are null defaults apply.
 */
#include "app/analytics/AnalyticsManager.h"

#include "app/analytics/Analytics.h"
#include "app/analytics/AnalyticsClient.h"
#include "app/analytics/AnalyticsKeySource.h"
#include "app/analytics/AnalyticsReachability.h"
#include "app/analytics/AnalyticsRobotState.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/LogText.h"
#include "app/platform/Reachability.h"
#include "link/platform/MainQueue.h"

#include <QCoreApplication>
#include <QSysInfo>
#include <QThread>

#include <sys/utsname.h>

namespace kuldar {

namespace {

// sharedInstance() reads this once, when it makes the manager; a source installed later does not
// reach that manager.
std::atomic<const AnalyticsKeySource*> installedKeySource{nullptr};

bool present(const std::optional<QString>& name) { return name && !name->isEmpty(); }

QString underscored(QString text) { return text.replace(QLatin1Char(' '), QLatin1Char('_')); }

}  // namespace

void AnalyticsManager::installKeySource(const AnalyticsKeySource* source) { installedKeySource.store(source); }

AnalyticsManager& AnalyticsManager::sharedInstance() {
    static AnalyticsManager* manager = new AnalyticsManager(installedKeySource.load());  // lives as long as the process
    return *manager;
}

AnalyticsManager::AnalyticsManager(const AnalyticsKeySource* keySource)
    : crashReporter_(&CrashReporter::shared()), alive_(std::make_shared<char>()) {
    AnalyticsClient& client = AnalyticsClient::shared();
    // Only the variable's presence counts, so one set to an empty value also withholds the key.
    if (!qEnvironmentVariableIsSet(noKeyEnvironmentVariable) && keySource) {
        if (const std::optional<QString> key = keySource->analyticsApiKey()) client.setApiKey(*key);
    }
    // Runs with or without a key; the HTTP client then leaves the user id out of its events, even
    // one set later through setUserID().
    client.enableChildPrivacy();
}

AnalyticsManager::~AnalyticsManager() = default;

void AnalyticsManager::setRobotState(const AnalyticsRobotState* state) { robotState_.store(state); }

void AnalyticsManager::setReachability(const AnalyticsReachability* reachability) { reachability_.store(reachability); }

void AnalyticsManager::trackEvent(const std::optional<QString>& name, const QVariantMap& properties) {
    if (!present(name)) return;
    // The name and properties are captured by copy because a queued report can run after the
    // caller's arguments are gone.
    onMainThread([this, name = *name, properties] { reportEvent(name, properties); });
}

void AnalyticsManager::trackScreen(const std::optional<QString>& name) { trackScreen(name, {}); }

void AnalyticsManager::trackScreen(const std::optional<QString>& name, const QVariantMap& properties) {
    // An empty screen name would make the event "page  viewed".
    if (!present(name)) return;
    onMainThread([this, name = *name, properties] { reportScreen(name, properties); });
}

void AnalyticsManager::trackError(const std::optional<QString>& name, const std::optional<Error>& error, const QVariantMap& properties) {
    if (!present(name)) return;
    // Only the name is required: a report without an error object still goes out, with "n/a" as
    // its message.
    onMainThread([this, name = *name, error, properties] { reportError(name, error, properties); });
}

void AnalyticsManager::onMainThread(std::function<void()> report) {
    // The weak pointer does not prolong the manager's life. Once alive_ has gone with the manager,
    // a report still in the queue returns before it uses `this`.
    auto guarded = [alive = std::weak_ptr<void>(alive_), report = std::move(report), this] {
        if (!alive.lock()) return;
        try {
            report();
        } catch (const std::exception& exception) {
            // A report must never take its caller down.
            log(QStringLiteral("Analytics: a report failed: %1").arg(QString::fromLocal8Bit(exception.what())));
        }
    };
    QCoreApplication* application = QCoreApplication::instance();
    // On the main thread, or with no application object, the report is finished when the track
    // call returns. From other threads it is queued, on MainQueue if installed, else on the
    // application's event loop.
    if (!application || QThread::currentThread() == application->thread()) {
        guarded();
    } else if (MainQueue::isInstalled()) {
        MainQueue::shared().post(std::move(guarded));
    } else {
        QMetaObject::invokeMethod(application, std::move(guarded), Qt::QueuedConnection);
    }
}

void AnalyticsManager::reportEvent(const QString& name, const QVariantMap& properties) {
    const QString event = name.toLower();
    const QVariantMap sent = lowercasedPropertiesWithExtras(properties);
    log(QStringLiteral("Event: %1 (%2)").arg(event, LogText::describe(sent)));
    AnalyticsClient::shared().logEvent(event, sent);
}

void AnalyticsManager::reportScreen(const QString& name, const QVariantMap& properties) {
    const std::optional<QString> page = Analytics::word(&PageName::page);
    const std::optional<QString> viewed = Analytics::word(&PageName::viewed);
    // Both words are needed to build the event name; if either is absent the screen view is
    // neither logged nor sent.
    if (!page || !viewed) return;
    const QString screen = name.toLower();
    const QVariantMap sent = lowercasedPropertiesWithExtras(properties);
    log(QStringLiteral("Page: %1 (%2)").arg(screen, LogText::describe(sent)));
    // With the words "page" and "viewed", the screen "My Programs" is sent as "page my programs
    // viewed". The three texts are filled in together, so a "%2" inside a screen name stays as it
    // is.
    AnalyticsClient::shared().logEvent(QStringLiteral("%1 %2 %3").arg(*page, screen, *viewed), sent);
}

void AnalyticsManager::reportError(const QString& name, const std::optional<Error>& error, const QVariantMap& properties) {
    const QString errorName = name.toLower();
    QString message = QStringLiteral("n/a");
    if (error && !error->message().isEmpty()) message = error->message();
    else if (error && !error->failureReason().isEmpty()) message = error->failureReason();
    message = message.toLower();

    const std::optional<QString> typeKey = Analytics::word(&PropertyKey::type);
    const std::optional<QString> messageKey = Analytics::word(&PropertyKey::message);
    // The error's type and message go in after the caller's properties and replace entries under
    // the same keys. A vocabulary without one of these keys only leaves that entry out.
    QVariantMap withError = properties;
    if (typeKey) withError.insert(*typeKey, errorName);
    if (messageKey) withError.insert(*messageKey, message);
    const QVariantMap sent = lowercasedPropertiesWithExtras(withError);
    log(QStringLiteral("Error: %1; %2 (%3); %4").arg(errorName, message, LogText::describe(error), LogText::describe(sent)));

    // The crash record keeps the error's own domain, code and user info, adding just the
    // lower-cased name; the caller's properties are not part of it.
    if (error && crashReporter_) {
        QVariantMap userInfo = error->userInfo();
        if (typeKey) userInfo.insert(*typeKey, errorName);
        crashReporter_->recordError(error->domain(), error->code(), userInfo);
    }
    // By now the log line and crash record are made, so a missing `error` word costs only the
    // client event.
    if (const std::optional<QString> event = Analytics::word(&EventName::error)) AnalyticsClient::shared().logEvent(*event, sent);
}

// Values the caller gave are kept. An extra is left out when the vocabulary lacks its key or no
// text is found for its value.
QVariantMap AnalyticsManager::propertiesWithExtras(const QVariantMap& properties) const {
    QVariantMap result = properties;
    const std::optional<QString> robotKey = Analytics::word(&PropertyKey::robot);
    if (robotKey && !result.contains(*robotKey)) {
        if (const std::optional<QString> robot = getRobotNameFromTypeOrStatsId()) result.insert(*robotKey, *robot);
    }
    const std::optional<QString> onlineKey = Analytics::word(&PropertyKey::online);
    if (onlineKey && !result.contains(*onlineKey)) {
        if (const std::optional<QString> online = Analytics::textFor(isOnline())) result.insert(*onlineKey, *online);
    }
    return result;
}

QVariantMap AnalyticsManager::lowercasedPropertiesWithExtras(const QVariantMap& properties) const {
    const QVariantMap extended = propertiesWithExtras(properties);
    QVariantMap result;
    for (auto it = extended.cbegin(); it != extended.cend(); ++it) {
        const QVariant& value = it.value();
        // Only values that are themselves strings change; numbers, booleans and texts nested in
        // lists or maps pass as they are. Keys "Mode" and "mode" meet in "mode", and the second
        // value stays because "M" sorts before "m".
        result.insert(it.key().toLower(), value.typeId() == QMetaType::QString ? QVariant(value.toString().toLower()) : value);
    }
    return result;
}

// Type 10 with statistics id 26 gives the qvx_plus word, with 23 qvx, and with -1 or another id
// qvx_unknown. Other types use the robot table's name. The result can be none, and then no `robot`
// property is added.
std::optional<QString> AnalyticsManager::getRobotNameFromTypeOrStatsId() const {
    const AnalyticsRobotState* robot = robotState_.load();
    if (!robot || !robot->isRobotConnected()) return Analytics::word(&PropertyValue::none);
    const int type = robot->robotType();
    if (type != roverRobotType) return robot->robotTypeName(type);
    switch (robot->robotStatsId()) {
    case roverPlusStatsId: return Analytics::word(&PropertyValue::qvx_plus);
    case roverStatsId: return Analytics::word(&PropertyValue::qvx);
    default: return Analytics::word(&PropertyValue::qvx_unknown);
    }
}

bool AnalyticsManager::isOnline() const {
    // Loading the pointer once makes the null test and the call use the same object, even if
    // another thread replaces it in between.
    const AnalyticsReachability* reachability = reachability_.load();
    return reachability ? reachability->isOnline() : Reachability::shared().isReachable();
}

// Goes straight to the client on the caller's thread, not through onMainThread(), so it can
// overtake reports still queued.
void AnalyticsManager::setUserID(const QString& userId) { AnalyticsClient::shared().setUserId(userId); }

void AnalyticsManager::registerDeviceToken(const std::optional<QByteArray>& token) {
    // Notes only that a token arrived; its bytes stay out of the log.
    if (token) log(QStringLiteral("Registered push token"));
}

QString AnalyticsManager::systemDetails() const {
    return QStringLiteral("System: %1 %2").arg(QSysInfo::prettyProductName(), deviceModel());
}

QString AnalyticsManager::deviceModel() const {
    utsname system{};
    // When uname fails the model is empty, and systemDetails() ends after the product name.
    if (::uname(&system) != 0) return {};
    return QString::fromUtf8(system.machine);
}

std::optional<QVariantMap> AnalyticsManager::crashReporterPropertiesWithExtras(const std::optional<QVariantMap>& properties) const {
    if (!properties) return std::nullopt;
    QVariantMap result;
    for (auto it = properties->cbegin(); it != properties->cend(); ++it) {
        const QVariant& value = it.value();
        // "low battery" becomes "low_battery". If "a b" and "a_b" are both keys they meet in
        // "a_b", and the latter's value stays because a space sorts before "_".
        result.insert(underscored(it.key()), value.typeId() == QMetaType::QString ? QVariant(underscored(value.toString())) : value);
    }
    return result;
}

void AnalyticsManager::log(const QString& line) const {
    // With the reporter set to null, log lines are dropped and reports still reach the client.
    if (crashReporter_) crashReporter_->log(line);
}

}  // namespace kuldar
