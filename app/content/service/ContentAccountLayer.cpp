#include "app/content/service/ContentAccountLayer.h"

#include "app/content/service/ServerManager.h"
#include "app/platform/Futures.h"

namespace kuldar {

namespace {

// Asks the installed layer at each question, so that what was made before the installation
// (the shared service client, the shared managers) follows it.
class InstalledLayer final : public ContentAccountLayer {
public:
    void install(ContentAccountLayer* layer) {
        if (installed_ == layer) return;
        AuthorizationTokenReceiver* receiver = authorizationTokenReceiver();
        if (installed_) installed_->setAuthorizationTokenReceiver(nullptr);
        installed_ = layer;
        waiting_ = nullptr;
        setAuthorizationTokenReceiver(receiver);
    }

    bool isTokenExpired() const override { return installed_ && installed_->isTokenExpired(); }
    bool canAutoLogin() const override { return installed_ && installed_->canAutoLogin(); }
    bool isOnline() const override { return installed_ ? installed_->isOnline() : ServerManager::sharedInstance().isOnline(); }
    bool isOnlineAndAuthorized() const override {
        return installed_ ? installed_->isOnlineAndAuthorized() : ServerManager::sharedInstance().isOnlineAndAuthorized();
    }
    QFuture<bool> autoLogin() override { return installed_ ? installed_->autoLogin() : Futures::ready(false); }
    void logout() override {
        if (installed_) installed_->logout();
    }
    bool shouldLogoutOnError(const Error& error) const override { return installed_ && installed_->shouldLogoutOnError(error); }
    bool isLoggedIn() const override { return installed_ && installed_->isLoggedIn(); }
    const Profile* currentUser() const override { return installed_ ? installed_->currentUser() : nullptr; }
    std::optional<QString> currentClassCode() const override { return installed_ ? installed_->currentClassCode() : std::nullopt; }
    std::optional<QString> currentFamilyId() const override { return installed_ ? installed_->currentFamilyId() : std::nullopt; }
    ServerManager& serviceClient() override { return installed_ ? installed_->serviceClient() : ServerManager::sharedInstance(); }
    bool hasCredentials() const override { return installed_ && installed_->hasCredentials(); }
    void setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) override {
        if (installed_) installed_->setAuthorizationTokenReceiver(receiver);
        else waiting_ = receiver;
    }
    AuthorizationTokenReceiver* authorizationTokenReceiver() const override {
        return installed_ ? installed_->authorizationTokenReceiver() : waiting_;
    }

private:
    ContentAccountLayer* installed_ = nullptr;
    AuthorizationTokenReceiver* waiting_ = nullptr;
};

InstalledLayer& installedLayer() {
    static InstalledLayer layer;
    return layer;
}

}  // namespace

ContentAccountLayer& ContentAccountLayer::shared() { return installedLayer(); }

void ContentAccountLayer::installShared(ContentAccountLayer* layer) { installedLayer().install(layer); }

}  // namespace kuldar
