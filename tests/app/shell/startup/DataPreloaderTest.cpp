#include "app/shell/startup/DataPreloader.h"

#include "tests/app/shell/startup/StartupTestDoubles.h"

#include "link/platform/ManualQueue.h"

#include <gtest/gtest.h>

#include <optional>

using namespace kuldar;
using kuldar::test::RecordingPreload;
using Outcome = RecordingPreload::Outcome;

namespace {

class DataPreloaderTest : public ::testing::Test {
protected:
    void SetUp() override {
        MainQueue::install(&queue);
        Analytics::setShared(test::launchVocabulary());
    }
    void TearDown() override {
        queue.runUntilIdle();
        MainQueue::install(nullptr);
        Analytics::setShared(nullptr);
    }

    void preload() {
        DataPreloader::preloadDataWithCompletion(services, [this](double seconds) {
            ++completions;
            elapsed = seconds;
        });
    }
    // What was asked after the synchronous part, in order.
    QStringList chainCalls() const { return services.calls.mid(services.calls.indexOf("AppConfigManager") + 1); }

    ManualQueue queue;
    RecordingPreload services;
    int completions = 0;
    std::optional<double> elapsed;
};

}  // namespace

TEST_F(DataPreloaderTest, TouchesEverythingInOrderAndMakesTheLastManagersWhileTheDownloadRuns) {
    services.tutorialDue = true;
    services.held = {"downloadConfig"};
    preload();
    EXPECT_EQ(services.calls,
              (QStringList{"configureCrashReporter", "openStores", "ConfigManager", "AnalyticsManager", "ServerManager", "AccountManager",
                           "ContentManager", "ActivityManager", "FilterManager", "GoogleSignInManager",
                           "setDefaultSpeechVoice", "expireSensorData", "enableRobotStatistics", "shouldStartTutorial 1",
                           "startTutorial 1", "downloadConfig", "RobotManager", "JavaScriptTransformer",
                           "CanvasAudioPlayer", "AppConfigManager"}));
    queue.runUntilIdle();
    EXPECT_TRUE(chainCalls().isEmpty()) << "nothing more until the download settles";
    EXPECT_EQ(completions, 0);
}

// The user may be asked to wait for a busy store, or quit: no manager is made before.
TEST_F(DataPreloaderTest, NothingIsMadeBeforeTheStoresAreOpen) {
    services.held = {"openStores"};
    preload();
    queue.runUntilIdle();
    EXPECT_EQ(services.calls, (QStringList{"configureCrashReporter", "openStores"}));
    ASSERT_TRUE(services.settle("openStores"));
    EXPECT_EQ(services.calls.mid(2, 2), (QStringList{"ConfigManager", "AnalyticsManager"}));
    queue.runUntilIdle();
    EXPECT_EQ(completions, 1);

    // A user who quits leaves the check unsettled for good: nothing after it runs.
    RecordingPreload quitting;
    quitting.held = {"openStores"};
    DataPreloader::preloadDataWithCompletion(quitting, [this](double) { ++completions; });
    ASSERT_TRUE(quitting.settle("openStores", Outcome::Dropped));
    queue.runUntilIdle();
    EXPECT_EQ(quitting.calls, (QStringList{"configureCrashReporter", "openStores"}));
    EXPECT_EQ(completions, 1);
}

TEST_F(DataPreloaderTest, NoTutorialWhenNoneIsDue) {
    preload();
    EXPECT_TRUE(services.calls.contains("shouldStartTutorial 1"));
    EXPECT_FALSE(services.calls.contains("startTutorial 1"));
}

// Each link starts on a later turn once the one before has settled, whatever it gave; only the
// user's programs are waited for, the maker's programs and the filters start alongside.
TEST_F(DataPreloaderTest, EachLinkStartsOnlyOnceThePreviousOneSettled) {
    services.held = {"downloadConfig", "autoLogin", "loadMatrixAnimations", "loadUserPrograms"};
    preload();
    const std::pair<const char*, Outcome> links[] = {
        {"downloadConfig", Outcome::Failure},
        {"autoLogin", Outcome::Dropped},
        {"loadMatrixAnimations", Outcome::Success},
        {"loadUserPrograms", Outcome::Failure},
    };
    for (const auto& [link, outcome] : links) {
        queue.runUntilIdle();
        ASSERT_TRUE(services.isWaitingFor(link)) << link;
        EXPECT_EQ(completions, 0) << link;
        const qsizetype asked = services.calls.size();
        ASSERT_TRUE(services.settle(link, outcome)) << link;
        EXPECT_EQ(services.calls.size(), asked) << "the next link waits for a turn of the queue";
    }
    queue.runUntilIdle();
    EXPECT_EQ(chainCalls(), (QStringList{"canAutoLogin", "autoLogin", "loadMatrixAnimations", "loadUserPrograms",
                                         "loadKuldarPrograms", "initializeFilterOptionsFromServer",
                                         "saveAppLaunchCount 1", "trackEvent"}));
    EXPECT_EQ(services.arguments["loadUserPrograms"], (QList<QVariant>{0, true, false}));
    EXPECT_EQ(services.arguments["loadKuldarPrograms"], (QList<QVariant>{0, true, true}));
    EXPECT_EQ(completions, 1);
}

// The stored credentials come from the keychain later: the automatic sign-in asks whether it can
// sign in only once they are read.
TEST_F(DataPreloaderTest, TheAutomaticSignInWaitsForTheStoredCredentials) {
    services.credentials = std::make_shared<QPromise<void>>();
    services.credentials->start();
    preload();
    queue.runUntilIdle();
    EXPECT_FALSE(services.calls.contains("canAutoLogin"));
    EXPECT_EQ(completions, 0);
    services.credentials->finish();
    queue.runUntilIdle();
    EXPECT_TRUE(services.calls.contains("autoLogin"));
    EXPECT_EQ(completions, 1);
}

TEST_F(DataPreloaderTest, WithoutStoredCredentialsNobodySignsIn) {
    services.autoLoginPossible = false;
    preload();
    queue.runUntilIdle();
    EXPECT_TRUE(services.calls.contains("canAutoLogin"));
    EXPECT_FALSE(services.calls.contains("autoLogin"));
    EXPECT_EQ(completions, 1);
}

// A service that fails at once, instead of answering a failed future, does not stop the chain
// either.
TEST_F(DataPreloaderTest, AStepThatThrowsLetsTheNextOneStart) {
    services.throwing = {"downloadConfig", "autoLogin", "loadMatrixAnimations", "loadUserPrograms"};
    preload();
    queue.runUntilIdle();
    EXPECT_TRUE(services.calls.contains("AppConfigManager"));
    EXPECT_TRUE(services.calls.contains("initializeFilterOptionsFromServer"));
    EXPECT_EQ(services.launchCount, 1u);
    EXPECT_EQ(completions, 1);
}

// Offline every link fails; the launch still counts once, is reported once with whether someone
// is signed in and how long the chain took, and the completion hears the same duration.
TEST_F(DataPreloaderTest, CountsAndReportsTheLaunchOnce) {
    for (const bool loggedIn : {false, true}) {
        SCOPED_TRACE(loggedIn);
        services = RecordingPreload();
        services.loggedIn = loggedIn;
        services.launchCount = 4;
        services.held = {"downloadConfig"};
        completions = 0;
        preload();
        queue.advance(std::chrono::milliseconds(1500));
        services.settle("downloadConfig", Outcome::Failure);
        queue.runUntilIdle();
        EXPECT_EQ(services.launchCount, 5u);
        ASSERT_EQ(services.events.size(), 1u);
        EXPECT_EQ(services.events[0].name, "App Launched");
        EXPECT_EQ(services.events[0].properties.value("Logged In"), loggedIn ? "Yes" : "No");
        EXPECT_DOUBLE_EQ(services.events[0].properties.value("Duration").toDouble(), 1.5);
        EXPECT_EQ(completions, 1);
        EXPECT_DOUBLE_EQ(elapsed.value_or(-1), 1.5);
    }
}

TEST_F(DataPreloaderTest, AutoLoginAloneAnswersAtOnceWithoutCredentials) {
    services.autoLoginPossible = false;
    EXPECT_TRUE(DataPreloader::autoLogin(services).isFinished());
    services.autoLoginPossible = true;
    services.held = {"autoLogin"};
    EXPECT_FALSE(DataPreloader::autoLogin(services).isFinished());
}
