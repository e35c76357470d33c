#pragma once

#include "app/platform/HttpClient.h"
#include "app/shell/startup/PreloadServices.h"

#include <functional>
#include <memory>

namespace kuldar {

class StoreOpenGate;
class StoreOpenPresenter;

// The start-up preload over the application's real managers. The managers of the subsystems
// above the shell's start-up (content, activities, filters, Google sign-in, LED-matrix
// animations, program lists) come in through `later`, which the application fills before the
// preload runs; a step left unset does nothing or resolves at once (tests).
class ApplicationPreloadServices : public PreloadServices {
public:
    struct LaterSubsystems {
        std::function<void()> makeContentManager;
        std::function<void()> makeActivityManager;
        std::function<void()> makeFilterManager;
        std::function<void()> makeGoogleSignInManager;
        std::function<QFuture<void>()> loadMatrixAnimations;
        std::function<QFuture<void>(int order, bool forceLoad, bool useNext)> loadUserPrograms;
        std::function<void(int order, bool forceLoad, bool applyDefaultProgram)> loadKuldarPrograms;
        std::function<void()> initializeFilterOptionsFromServer;
    };
    LaterSubsystems later;

    ApplicationPreloadServices();
    // Closes the programs' store the start-up opened if no content manager took it.
    ~ApplicationPreloadServices() override;

    void configureCrashReporter() override;
    QFuture<void> openStores() override;
    void makeConfigManager() override;
    void makeAnalyticsManager() override;
    void makeServerManager() override;
    void makeAccountManager() override;
    void makeContentManager() override;
    void makeActivityManager() override;
    void makeFilterManager() override;
    void makeGoogleSignInManager() override;
    void setDefaultSpeechVoice() override;
    void expireSensorData() override;
    void enableRobotStatistics() override;
    bool shouldStartTutorial(int kind) override;
    void startTutorial(int kind) override;
    QFuture<void> downloadConfig() override;
    void makeRobotManager() override;
    void makeJavaScriptTransformer() override;
    void makeCanvasAudioPlayer() override;
    void makeAppConfigManager() override;
    QFuture<void> credentialsRead() override;
    bool canAutoLogin() override;
    QFuture<void> autoLogin() override;
    QFuture<void> loadMatrixAnimations() override;
    QFuture<void> loadUserPrograms(int order, bool forceLoad, bool useNext) override;
    void loadKuldarPrograms(int order, bool forceLoad, bool applyDefaultProgram) override;
    void initializeFilterOptionsFromServer() override;
    unsigned appLaunchCount() override;
    void saveAppLaunchCount(unsigned count) override;
    bool isLoggedIn() override;
    void trackEvent(const std::optional<QString>& name, const QVariantMap& properties) override;

private:
    // The statistics upload's client.
    HttpClient statsHttp_;
    std::unique_ptr<StoreOpenPresenter> storePresenter_;
    std::unique_ptr<StoreOpenGate> storeGate_;
};

}  // namespace kuldar
