/*
 * Runs the start-up work as a chain of futures on the main queue. Once the stores are open, the
 * managers are made in one go, and the slower steps then become links that run one after the
 * other. A link that throws is logged and counts as settled, so a failure does not hold up the
 * launch. The end of the chain saves the launch count, sends the launch event and hands the
 * elapsed time to the completion. The services are held by plain pointer throughout, so they have
 * to outlive the chain.
 */
#include "app/shell/startup/DataPreloader.h"

#include "app/analytics/Analytics.h"
#include "app/platform/FutureFlatten.h"
#include "app/platform/Futures.h"
#include "app/shell/startup/PreloadServices.h"
#include "link/platform/MainQueue.h"

#include <QDebug>

#include <chrono>
#include <exception>
#include <memory>
#include <vector>

namespace kuldar {

namespace {

using Link = std::function<QFuture<void>()>;
using Clock = MainQueue::Clock;

// A link that throws instead of answering a future has settled too: the chain goes on.
QFuture<void> start(const Link& link) {
    try {
        return link();
    } catch (const std::exception& error) {
        qWarning("Start-up: a step failed at once: %s", error.what());
    } catch (...) {
        qWarning("Start-up: a step failed at once");
    }
    // A finished future stands in for the failed step, so callers can chain on the result without
    // a special case.
    return Futures::ready();
}

// Starts each link once the one before it has settled, each on a later turn of the main queue,
// then runs `done`.
void runLinks(std::shared_ptr<const std::vector<Link>> links, std::size_t index, std::function<void()> done) {
    // The index after the last link ends the recursion: with four links, 0 to 3 are started and 4
    // runs `done`. An empty list would run it at once.
    if (index == links->size()) {
        done();
        return;
    }
    // A continuation may run on whichever thread finished the future, or at once if it has already
    // finished. Posting the next step brings it back to the main queue and keeps the calls from
    // nesting. The shared pointer keeps the links alive from turn to turn.
    Futures::settled(start((*links)[index])).then([links, index, done = std::move(done)] {
        // A link that settles as the application ends (its promise let go) has no chain to go on.
        if (!MainQueue::isInstalled()) return;
        MainQueue::shared().post([links, index, done] { runLinks(links, index + 1, done); });
    });
}

// Uses the queue's own clock, as the start time does; times from two different clocks could not be
// subtracted.
double secondsSince(Clock::time_point start) {
    return std::chrono::duration<double>(MainQueue::shared().now() - start).count();
}

void reportLaunch(PreloadServices& services, Clock::time_point start, const DataPreloader::Completion& completion) {
    // Counted here, at the end of the chain, so a start that quits earlier does not raise the
    // count.
    services.saveAppLaunchCount(services.appLaunchCount() + 1);
    const bool loggedIn = services.isLoggedIn();
    // Measured once, so the event and the completion report the same duration.
    const double elapsed = secondsSince(start);
    QVariantMap properties;
    const std::optional<QString> loggedInKey = Analytics::word(&PropertyKey::loggedIn);
    const std::optional<QString> loggedInWord = Analytics::textFor(loggedIn);
    // A property whose key or value has no word is left out, and the event is still sent.
    if (loggedInKey && loggedInWord) properties.insert(*loggedInKey, *loggedInWord);
    if (const std::optional<QString> durationKey = Analytics::word(&PropertyKey::duration))
        properties.insert(*durationKey, elapsed);
    services.trackEvent(Analytics::word(&EventName::appLaunched), properties);
    if (completion) completion(elapsed);
}

}  // namespace

QFuture<void> DataPreloader::autoLogin(PreloadServices& services) {
    // Whether sign-in is possible is asked only after the credentials have been read. The
    // continuation itself returns a future, so the nested result is flattened; without that, the
    // link would settle before the sign-in had finished.
    return Futures::flatten(services.credentialsRead().then([&services] {
        if (services.canAutoLogin()) return start([&services] { return services.autoLogin(); });
        return Futures::ready();
    }));
}

namespace {

void preloadWithOpenStores(PreloadServices& services, Clock::time_point started, DataPreloader::Completion completion) {
    // Everything from here on may use the stores, because this function is reached only from the
    // continuation of openStores().
    services.makeConfigManager();
    services.makeAnalyticsManager();
    services.makeServerManager();
    services.makeAccountManager();
    services.makeContentManager();
    services.makeActivityManager();
    services.makeFilterManager();
    services.makeGoogleSignInManager();
    services.setDefaultSpeechVoice();
    services.expireSensorData();
    services.enableRobotStatistics();
    if (services.shouldStartTutorial(DataPreloader::applicationTutorial)) services.startTutorial(DataPreloader::applicationTutorial);

    // The download is the first link; the remaining managers are made while it runs.
    QFuture<void> download = start([&services] { return services.downloadConfig(); });
    services.makeRobotManager();
    services.makeJavaScriptTransformer();
    services.makeCanvasAudioPlayer();
    services.makeAppConfigManager();

    PreloadServices* const s = &services;
    // The first link starts nothing: it hands back the download already under way, so the sign-in
    // waits for the configuration. The other three start their work only when the chain reaches
    // them.
    auto links = std::make_shared<const std::vector<Link>>(std::vector<Link>{
        [download] { return download; },
        [s] { return DataPreloader::autoLogin(*s); },
        [s] { return s->loadMatrixAnimations(); },
        [s] {
            // Only the user's programs are waited for; the maker's programs and the filter
            // options load alongside.
            QFuture<void> userPrograms = start([s] { return s->loadUserPrograms(0, true, false); });
            // Each side load has its own start(), so an exception in one neither stops the other
            // nor loses the future of the user's programs.
            start([s] {
                s->loadKuldarPrograms(0, true, true);
                return Futures::ready();
            });
            start([s] {
                s->initializeFilterOptionsFromServer();
                return Futures::ready();
            });
            return userPrograms;
        },
    });
    runLinks(links, 0, [s, started, completion = std::move(completion)] { reportLaunch(*s, started, completion); });
}

}  // namespace

void DataPreloader::preloadDataWithCompletion(PreloadServices& services, Completion completion) {
    // Taken before the stores are opened, so the reported seconds include the opening and any time
    // the user spends answering a question about it.
    const Clock::time_point started = MainQueue::shared().now();
    services.configureCrashReporter();
    PreloadServices* const s = &services;
    // The continuation is skipped if the future is cancelled, and then neither the managers nor
    // the completion follow.
    services.openStores().then([s, started, completion = std::move(completion)]() mutable {
        preloadWithOpenStores(*s, started, std::move(completion));
    });
}

}  // namespace kuldar
