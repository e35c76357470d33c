#pragma once

#include <QFuture>
#include <QString>
#include <QVariantMap>

#include <optional>

namespace kuldar {

// What the start-up preload touches of the rest of the application, one member per step, so
// that the chain's order and its handling of each outcome are the preload's own and tests drive
// it with stubs. The application's implementation (ApplicationPreloadServices) reaches the real
// managers. Main thread only.
class PreloadServices {
public:
    virtual ~PreloadServices() = default;

    virtual void configureCrashReporter() = 0;
    // Settles once the stores can be used (a busy store waited for, the user asked what else
    // stands in the way); never when the user quits instead. No manager is made before.
    virtual QFuture<void> openStores() { return QtFuture::makeReadyFuture(); }

    // The shared managers, each made by touching its shared accessor, in the preload's order.
    virtual void makeConfigManager() = 0;
    // Given the configuration's key.
    virtual void makeAnalyticsManager() = 0;
    virtual void makeServerManager() = 0;
    virtual void makeAccountManager() = 0;
    virtual void makeContentManager() = 0;
    virtual void makeActivityManager() = 0;
    virtual void makeFilterManager() = 0;
    virtual void makeGoogleSignInManager() = 0;

    virtual void setDefaultSpeechVoice() = 0;
    virtual void expireSensorData() = 0;
    // Robot usage statistics: configured for upload where the user set that up, then switched on.
    virtual void enableRobotStatistics() = 0;
    virtual bool shouldStartTutorial(int kind) = 0;
    virtual void startTutorial(int kind) = 0;

    // The cloud configuration; it falls back to the shipped copy.
    virtual QFuture<void> downloadConfig() = 0;
    // Made while the download runs.
    virtual void makeRobotManager() = 0;
    // The program runtime's way in; its transformer (the JavaScript engine) may be made later.
    virtual void makeJavaScriptTransformer() = 0;
    virtual void makeCanvasAudioPlayer() = 0;
    virtual void makeAppConfigManager() = 0;

    // Settles once the account layer has read the credentials an earlier launch stored; the
    // automatic sign-in waits for it.
    virtual QFuture<void> credentialsRead() { return QtFuture::makeReadyFuture(); }
    virtual bool canAutoLogin() = 0;
    virtual QFuture<void> autoLogin() = 0;
    virtual QFuture<void> loadMatrixAnimations() = 0;
    virtual QFuture<void> loadUserPrograms(int order, bool forceLoad, bool useNext) = 0;
    // Started alongside the user's programs; nobody waits for them.
    virtual void loadKuldarPrograms(int order, bool forceLoad, bool applyDefaultProgram) = 0;
    virtual void initializeFilterOptionsFromServer() = 0;

    // The current user's (or the guest's) launch count, kept in their settings.
    virtual unsigned appLaunchCount() = 0;
    virtual void saveAppLaunchCount(unsigned count) = 0;
    virtual bool isLoggedIn() = 0;
    virtual void trackEvent(const std::optional<QString>& name, const QVariantMap& properties) = 0;
};

}  // namespace kuldar
