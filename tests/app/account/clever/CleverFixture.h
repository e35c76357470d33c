#pragma once

#include "app/account/clever/CleverScenes.h"
#include "app/account/clever/CleverSignInManager.h"
#include "app/account/clever/CleverSignInManagerDelegate.h"
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/account/AccountFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/WebEngineTest.h"

namespace kuldar::test {

// The sign-in screen as the Clever flow sees it: it records the flow's calls in order.
class RecordingCleverScreen : public ViewController, public CleverSignInManagerDelegate {
public:
    void closeClever() override { calls << "closeClever"; }
    void displaySignupTermsAfterCleverLogin() override { calls << "displaySignupTermsAfterCleverLogin"; }
    void loadContentForChangedUser(bool changed) override { calls << QStringLiteral("loadContentForChangedUser:%1").arg(changed); }
    void cleverLoginSucceeded() override { calls << "cleverLoginSucceeded"; }
    QStringList calls;
};

// A Clever manager over the account fixture's manager and fake service, its delegate screen the
// root of a stack in a window, and the shared configuration's Clever address on the fake service
// (its entry names "family.clever.test" as the family host).
class CleverFixture : public AccountFixture {
protected:
    void SetUp() override {
        useWebEngineOffscreen();
        AccountFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        CleverScenes::registerScenes(SceneRegistry::shared());
        saved = ConfigManager::sharedInstance().configModel();
        ConfigModel model = config->configModel().value_or(ConfigModel{});
        model.cleverUrl = QStringLiteral("https://clever.test/oauth/authorize");
        ConfigManager::sharedInstance().setConfigModel(model);
        screen = new RecordingCleverScreen;
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(new NavigationController(screen));
        window->show();
        settleBackground();
    }
    void TearDown() override {
        ProgressHud::dismiss();
        clever.reset();
        window.reset();
        settleBackground();
        ConfigManager::sharedInstance().setConfigModel(saved);
        AccountFixture::TearDown();
    }

    QJsonObject environmentEntry(const QString& base) const override {
        QJsonObject entry = AccountFixture::environmentEntry(base);
        entry["cleverFamilyHost"] = "family.clever.test";
        return entry;
    }
    void setCleverUrl(const QString& address) {
        ConfigModel model = *ConfigManager::sharedInstance().configModel();
        model.cleverUrl = address;
        ConfigManager::sharedInstance().setConfigModel(model);
    }
    // The token the first request to `path` carried.
    std::optional<QByteArray> profileToken(const QString& path) const {
        for (const RecordedRequest& request : service.requests())
            if (request.path == path) return request.header("Authorization");
        return std::nullopt;
    }
    UINavigationController* stack() const { return screen->navigationController(); }
    // Spins Qt and the main queue until `done`.
    void spinUntilWithQueue(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
    }
    // Waits until the flow's sign-in has settled one way or the other.
    void waitForSignIn() {
        spinUntilWithQueue([&] { return !screen->calls.isEmpty() || !ProgressHud::isVisible() || ProgressHud::display() != HudDisplay::Indefinite; });
        settleBackground();
    }

    InstalledUrlOpener urls;
    std::optional<ConfigModel> saved;
    QPointer<RecordingCleverScreen> screen;
    std::unique_ptr<Window> window;
    std::unique_ptr<CleverSignInManager> clever = std::make_unique<CleverSignInManager>(accounts);
};

}  // namespace kuldar::test
