/*
 * Takes the place of the services, screens and handlers a start-up talks to, so that a test can
 * run the start without them and then read what was asked. Calls land in public lists in the order
 * they came, and public flags set the answers, so a test sets its flags first. The preload's named
 * asynchronous steps pass through `link`, which answers at once, throws, or parks a promise in
 * `pending` until `settle` ends it.
 */
#pragma once

#include "app/platform/ViewController.h"
#include "app/ui/screens/NavContainerLinks.h"
#include "app/analytics/Analytics.h"
#include "app/platform/Error.h"
#include "app/platform/Futures.h"
#include "app/ui/screens/DeepLinkParser.h"
#include "app/shell/startup/IdleTimer.h"
#include "app/shell/startup/PreloadServices.h"
#include "app/ui/screens/ProgramFileImport.h"
#include "app/shell/startup/SignInHandlers.h"

#include <QList>
#include <QPromise>
#include <QStringList>
#include <QUrl>

#include <map>
#include <memory>
#include <stdexcept>
#include <vector>

namespace kuldar::test {

// The preload's services as a record of what was asked, in order. The store check and the four
// links of the chain (downloadConfig, autoLogin, loadMatrixAnimations, loadUserPrograms) answer
// at once unless held;
// a held link waits until the test settles it. A link named in `throwing` throws instead.
class RecordingPreload : public PreloadServices {
public:
    struct Event {
        // Optional, so that an event reported without a name can be told from one with an empty
        // name.
        std::optional<QString> name;
        QVariantMap properties;
    };

    void configureCrashReporter() override { calls << "configureCrashReporter"; }
    QFuture<void> openStores() override { return link("openStores"); }
    void makeConfigManager() override { calls << "ConfigManager"; }
    void makeAnalyticsManager() override { calls << "AnalyticsManager"; }
    void makeServerManager() override { calls << "ServerManager"; }
    void makeAccountManager() override { calls << "AccountManager"; }
    void makeContentManager() override { calls << "ContentManager"; }
    void makeActivityManager() override { calls << "ActivityManager"; }
    void makeFilterManager() override { calls << "FilterManager"; }
    void makeGoogleSignInManager() override { calls << "GoogleSignInManager"; }
    void setDefaultSpeechVoice() override { calls << "setDefaultSpeechVoice"; }
    void expireSensorData() override { calls << "expireSensorData"; }
    void enableRobotStatistics() override { calls << "enableRobotStatistics"; }
    // The kind becomes part of the recorded text, as in `shouldStartTutorial 2`, while
    // `tutorialDue` is the answer whatever the kind.
    bool shouldStartTutorial(int kind) override {
        calls << QStringLiteral("shouldStartTutorial %1").arg(kind);
        return tutorialDue;
    }
    void startTutorial(int kind) override { calls << QStringLiteral("startTutorial %1").arg(kind); }
    QFuture<void> downloadConfig() override { return link("downloadConfig"); }
    void makeRobotManager() override { calls << "RobotManager"; }
    void makeJavaScriptTransformer() override { calls << "JavaScriptTransformer"; }
    void makeCanvasAudioPlayer() override { calls << "CanvasAudioPlayer"; }
    void makeAppConfigManager() override { calls << "AppConfigManager"; }
    // Ready unless the test holds the read in `credentials`.
    QFuture<void> credentialsRead() override { return credentials ? credentials->future() : Futures::ready(); }
    bool canAutoLogin() override {
        calls << "canAutoLogin";
        return autoLoginPossible;
    }
    QFuture<void> autoLogin() override { return link("autoLogin"); }
    QFuture<void> loadMatrixAnimations() override { return link("loadMatrixAnimations"); }
    QFuture<void> loadUserPrograms(int order, bool forceLoad, bool useNext) override {
        // Stored before `link` runs, because `link` may throw: the arguments can be read even
        // then. A later call overwrites them.
        arguments["loadUserPrograms"] = {order, forceLoad, useNext};
        return link("loadUserPrograms");
    }
    void loadKuldarPrograms(int order, bool forceLoad, bool applyDefaultProgram) override {
        calls << "loadKuldarPrograms";
        arguments["loadKuldarPrograms"] = {order, forceLoad, applyDefaultProgram};
    }
    void initializeFilterOptionsFromServer() override { calls << "initializeFilterOptionsFromServer"; }
    // This read leaves no entry in `calls`, and neither do `credentialsRead` and `isLoggedIn`, so
    // a test that compares the whole list must not expect them.
    unsigned appLaunchCount() override { return launchCount; }
    void saveAppLaunchCount(unsigned count) override {
        calls << QStringLiteral("saveAppLaunchCount %1").arg(count);
        // Kept as the new answer of `appLaunchCount`, so a second run on the same object goes on
        // from the saved number.
        launchCount = count;
    }
    bool isLoggedIn() override { return loggedIn; }
    void trackEvent(const std::optional<QString>& name, const QVariantMap& properties) override {
        // Only the bare name goes into `calls`, which fixes the event's place among the other
        // steps; its contents are in `events`.
        calls << "trackEvent";
        events.push_back({name, properties});
    }

    // Settles a held link: with success, an error, or by dropping its promise unfinished.
    enum class Outcome { Success, Failure, Dropped };
    // Returns false when no link of that name is waiting, so a test can tell that the start never
    // reached it or that it was settled before. The local `held` is an iterator into `pending` and
    // hides the member list of the same name.
    bool settle(const QString& name, Outcome outcome = Outcome::Success) {
        const auto held = pending.find(name);
        if (held == pending.end()) return false;
        std::shared_ptr<QPromise<void>> promise = held->second;
        // Taken out of the map before the promise ends, since finishing it can run continuations
        // at once. One of them may call the same link again and park a new promise under this
        // name, which a later erase would remove.
        pending.erase(held);
        if (outcome == Outcome::Failure) promise->setException(std::make_exception_ptr(Error("Test", 1, "failed")));
        // A dropped promise is left unfinished here; when the last shared pointer goes at the
        // return, QPromise's destructor cancels the future, so its waiters see a cancelled future
        // rather than a result.
        if (outcome != Outcome::Dropped) promise->finish();
        return true;
    }
    bool isWaitingFor(const QString& name) const { return pending.count(name) != 0; }

    QStringList calls;
    // Holds names as `link` receives them, such as `downloadConfig`. Settling does not take a name
    // off this list, so the next call of that link is held again.
    QStringList held;
    QStringList throwing;
    bool tutorialDue = false;
    bool autoLoginPossible = true;
    // Belongs to the test and is not in `pending`: `settle` cannot reach it, so the test has to
    // finish it itself.
    std::shared_ptr<QPromise<void>> credentials;
    bool loggedIn = false;
    unsigned launchCount = 0;
    std::vector<Event> events;
    std::map<QString, QList<QVariant>> arguments;

private:
    // The call is recorded first, so a link that throws still shows in `calls`. A name in both
    // lists throws, because `throwing` is looked at before `held`.
    QFuture<void> link(const QString& name) {
        calls << name;
        if (throwing.contains(name)) throw std::runtime_error("thrown by the test");
        if (!held.contains(name)) return Futures::ready();
        auto promise = std::make_shared<QPromise<void>>();
        promise->start();
        // There is one slot for each name: holding the same link twice without settling it
        // replaces the first promise, whose future is then cancelled.
        pending[name] = promise;
        return promise->future();
    }

    std::map<QString, std::shared_ptr<QPromise<void>>> pending;
};

// The words the preload reports with.
inline std::shared_ptr<const Analytics> launchVocabulary() {
    const QVariantMap words{
        {QStringLiteral("eventName"), QVariantMap{{"appLaunched", "App Launched"}}},
        {QStringLiteral("propertyKey"), QVariantMap{{"loggedIn", "Logged In"}, {"duration", "Duration"}}},
        {QStringLiteral("propertyValue"), QVariantMap{{"yes", "Yes"}, {"no", "No"}}},
    };
    return std::make_shared<const Analytics>(Analytics::fromDictionary(words));
}

// The main screens as the start-up sees them: what it asked them to look for ("import",
// "deep link").
class FakeMainScreen : public ViewController, public NavContainerLinks {
public:
    void checkImport() override { checks << QStringLiteral("import"); }
    void checkDeepLink() override { checks << QStringLiteral("deep link"); }
    QStringList checks;
};

class RecordingImporter : public ProgramFileImport {
public:
    void setImportURL(const QUrl& url) override { imported.append(url); }
    // Set by the test alone; `setImportURL` records the URL but does not make a program wait.
    bool hasProgramToImport() const override { return programWaiting; }
    QList<QUrl> imported;
    bool programWaiting = false;
};

class RecordingDeepLinks : public DeepLinkParser {
public:
    bool parseDeepLink(const QUrl& url) override {
        parsed.append(url);
        pending = url.path().contains(QLatin1String("remixes"));
        return pending;
    }
    bool hasDeepLink() const override { return pending; }
    QList<QUrl> parsed;
    bool pending = false;
};

class RecordingSignIn : public SignInHandlers {
public:
    bool handleGoogleSignInURL(const QUrl& url) override {
        // Recorded before the scheme is checked, so URLs this handler turns down are in the list
        // too.
        googleUrls.append(url);
        return url.scheme() == QLatin1String("com.googleusercontent.apps.test");
    }
    bool isCleverPartiallyLoggedIn() const override { return cleverHalfDone; }
    void logoutClever() override { ++cleverLogouts; }
    QList<QUrl> googleUrls;
    bool cleverHalfDone = false;
    int cleverLogouts = 0;
};

class RecordingIdleTimer : public IdleTimer {
public:
    void setIdleTimerDisabled(bool disabled) override { states.append(disabled); }
    QList<bool> states;
};

}  // namespace kuldar::test
