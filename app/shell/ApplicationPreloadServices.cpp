#include "app/shell/ApplicationPreloadServices.h"

#include "app/account/AccountManager.h"
#include "app/analytics/AnalyticsManager.h"
#include "app/content/ContentManager.h"
#include "app/content/ContentStoreOpening.h"
#include "app/account/ServerAccountRequests.h"
#include "app/content/remote/ServerContentRequests.h"
#include "app/content/service/ServerManager.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorStore.h"
#include "app/platform/CrashReporter.h"
#include "app/platform/Futures.h"
#include "app/platform/KdrHttpClientAdapter.h"
#include "app/platform/store/ObjectStore.h"
#include "app/program/runtime/CanvasAssetManager.h"
#include "app/program/runtime/CanvasAudioPlayer.h"
#include "app/program/runtime/JavaScriptControllerFactory.h"
#include "app/robot/RobotManager.h"
#include "app/robot/wrapper/RobotAnimationSounds.h"
#include "app/robot/wrapper/RobotSoundPlayer.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/ui/screens/AppAppearance.h"
#include "app/foundation/core/SpeechVoiceHelper.h"
#include "app/shell/startup/ApplicationStoreOpenPresenter.h"
#include "app/shell/startup/StoreOpenGate.h"
#include "link/platform/MainQueue.h"
#include "sdk/stats/KDRStatsManager.h"

#include <QPromise>
#include <QStandardPaths>

#include <stdexcept>

namespace kuldar {

namespace {

void run(const std::function<void()>& step) {
    if (step) step();
}

// The statistics upload's client id, token and hosts are the user's to give; without them
// profiles are gathered but nothing is uploaded.
std::optional<KDRStatsConfiguration> statsConfiguration() {
    const QString path = QStandardPaths::locate(QStandardPaths::AppConfigLocation, QStringLiteral("stats-configuration"));
    if (path.isEmpty()) return std::nullopt;
    try {
        return KDRStatsConfiguration::load(path.toStdString());
    } catch (const std::invalid_argument& error) {
        qWarning("%s", error.what());
        return std::nullopt;
    }
}

// One try at the store of the user's programs where the content manager will open it; an open
// store waits for the manager.
StoreOpenOutcome tryProgramStore() {
    const ContentStoreFile file(ContentStoreFile::defaultDataFolder(), ContentStoreFile::defaultDocumentsFolder());
    return ContentStoreOpening::tryOpenAtStartUp(file, QDateTime::currentDateTimeUtc());
}

}  // namespace

ApplicationPreloadServices::ApplicationPreloadServices() = default;

ApplicationPreloadServices::~ApplicationPreloadServices() {
    storeGate_.reset();
    ContentStoreOpening::releaseHeld();
}

QFuture<void> ApplicationPreloadServices::openStores() {
    storePresenter_ = std::make_unique<ApplicationStoreOpenPresenter>();
    storeGate_ = std::make_unique<StoreOpenGate>(tryProgramStore, [] { return SensorStore::openAtStartUp(); }, *storePresenter_);
    return storeGate_->open();
}

// The application configures it as the very first thing of the process, before the window and
// the registrations that come ahead of the chain; a chain run without that configures it here.
void ApplicationPreloadServices::configureCrashReporter() {
    if (CrashReporter::shared().logPath().isEmpty()) CrashReporter::shared().configure();
}

// The application's look goes with the configuration, as every screen is made after it.
void ApplicationPreloadServices::makeConfigManager() { AppAppearance::configureAll(ConfigManager::sharedInstance()); }

void ApplicationPreloadServices::makeAnalyticsManager() {
    AnalyticsManager::installKeySource(&ConfigManager::sharedInstance());
    AnalyticsManager::sharedInstance();
}

// The content service's one client tells analytics whether the service is reachable, and takes
// the signed-in user's token from the account layer.
void ApplicationPreloadServices::makeServerManager() {
    AnalyticsManager::sharedInstance().setReachability(&ServerManager::sharedInstance());
    // Content items load their details and take the user's likes through it, and the account
    // layer signs in through it.
    ServerContentRequests::installShared();
    ServerAccountRequests::installShared();
}

void ApplicationPreloadServices::makeAccountManager() { AccountManager::sharedInstance(); }

// The content manager opens (and migrates) the user's store now, before anything reads it.
void ApplicationPreloadServices::makeContentManager() {
    ContentManager::sharedInstance();
    run(later.makeContentManager);
}

void ApplicationPreloadServices::makeActivityManager() { run(later.makeActivityManager); }

void ApplicationPreloadServices::makeFilterManager() { run(later.makeFilterManager); }

void ApplicationPreloadServices::makeGoogleSignInManager() { run(later.makeGoogleSignInManager); }

// Reading the system's voices loads the speech engine, a good part of a launch's time; nothing on
// the first screen needs it.
void ApplicationPreloadServices::setDefaultSpeechVoice() { SpeechVoiceHelper::setDefaultSpeechVoiceWhenFirstAsked(); }

void ApplicationPreloadServices::expireSensorData() { RobotSensorData::expireSensorData(); }

void ApplicationPreloadServices::enableRobotStatistics() {
    KDRStatsManager& stats = KDRStatsManager::sharedInstance();
    if (std::optional<KDRStatsConfiguration> configuration = statsConfiguration())
        stats.configure(std::move(*configuration), std::make_shared<KdrHttpClientAdapter>(&statsHttp_));
    stats.enable();
}

bool ApplicationPreloadServices::shouldStartTutorial(int kind) {
    return AccountManager::sharedInstance().shouldStartTutorial(kind);
}

void ApplicationPreloadServices::startTutorial(int kind) { AccountManager::sharedInstance().startTutorial(kind); }

QFuture<void> ApplicationPreloadServices::downloadConfig() { return ConfigManager::sharedInstance().downloadConfig(); }

// Robot management over the toy box of the link; it starts the link core.
void ApplicationPreloadServices::makeRobotManager() { RobotManager::sharedInstance(); }

// The factory through which the robot manager makes the runtime of each run. The shared program
// transformer, which loads the JavaScript engine, is a good part of a launch's time and no first
// screen needs it: the application makes it once the first screen is up.
void ApplicationPreloadServices::makeJavaScriptTransformer() { JavaScriptControllerFactory::installForApplication(); }

// The computer's sounds and voice for programs; the robot wrapper plays through them the sounds
// of the robots that cannot play their own.
void ApplicationPreloadServices::makeCanvasAudioPlayer() {
    RobotSoundPlayer::setShared(&CanvasAudioPlayer::sharedInstance());
    RobotAnimationSounds::setShared(&CanvasAssetManager::sharedInstance());
}

void ApplicationPreloadServices::makeAppConfigManager() { AppConfigManager::shared(); }

// A keychain that never answers (a prompt nobody sees) must not hold the launch: after a while the
// chain goes on without the stored sign-in, which the manager still restores when it comes.
QFuture<void> ApplicationPreloadServices::credentialsRead() {
    QFuture<void> read = AccountManager::sharedInstance().credentialsRead();
    if (read.isFinished()) return read;
    auto waited = std::make_shared<QPromise<void>>();
    waited->start();
    const auto settle = [waited] {
        if (!waited->future().isFinished()) waited->finish();
    };
    read.then(settle);
    MainQueue::shared().postAfter(std::chrono::seconds(10), settle);
    return waited->future();
}

bool ApplicationPreloadServices::canAutoLogin() { return AccountManager::sharedInstance().canAutoLogin(); }

QFuture<void> ApplicationPreloadServices::autoLogin() {
    return AccountManager::sharedInstance().autoLogin().then([](bool) {});
}

QFuture<void> ApplicationPreloadServices::loadMatrixAnimations() {
    return later.loadMatrixAnimations ? later.loadMatrixAnimations() : Futures::ready();
}

QFuture<void> ApplicationPreloadServices::loadUserPrograms(int order, bool forceLoad, bool useNext) {
    return later.loadUserPrograms ? later.loadUserPrograms(order, forceLoad, useNext) : Futures::ready();
}

void ApplicationPreloadServices::loadKuldarPrograms(int order, bool forceLoad, bool applyDefaultProgram) {
    if (later.loadKuldarPrograms) later.loadKuldarPrograms(order, forceLoad, applyDefaultProgram);
}

void ApplicationPreloadServices::initializeFilterOptionsFromServer() { run(later.initializeFilterOptionsFromServer); }

unsigned ApplicationPreloadServices::appLaunchCount() { return AccountManager::sharedInstance().settings()->appLaunchCount(); }

void ApplicationPreloadServices::saveAppLaunchCount(unsigned count) {
    AccountManager& accounts = AccountManager::sharedInstance();
    const std::shared_ptr<SettingsModel> settings = accounts.settings();
    settings->setAppLaunchCount(count);
    accounts.saveSettings(settings);
}

bool ApplicationPreloadServices::isLoggedIn() { return AccountManager::sharedInstance().isLoggedIn(); }

void ApplicationPreloadServices::trackEvent(const std::optional<QString>& name, const QVariantMap& properties) {
    AnalyticsManager::sharedInstance().trackEvent(name, properties);
}

}  // namespace kuldar
