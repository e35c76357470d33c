#pragma once

#include "app/content/service/ContentAccountLayer.h"

namespace kuldar {

// The content layer's shared account layer: it asks the installed layer at each question, so that
// what was made before the installation (the shared service client, the shared managers) follows
// it; until one is installed nobody is signed in. A token receiver set meanwhile is handed to the
// layer installed. Main thread only.
class InstalledContentAccountLayer final : public ContentAccountLayer {
public:
    // Not owned; null goes back to nobody.
    void install(ContentAccountLayer* layer);

    bool isTokenExpired() const override;
    bool canAutoLogin() const override;
    bool isOnline() const override;
    bool isOnlineAndAuthorized() const override;
    QFuture<bool> autoLogin() override;
    void logout() override;
    bool shouldLogoutOnError(const Error& error) const override;
    bool isLoggedIn() const override;
    const Profile* currentUser() const override;
    std::optional<QString> currentClassCode() const override;
    std::optional<QString> currentFamilyId() const override;
    ServerManager& serviceClient() override;
    bool hasCredentials() const override;
    void setAuthorizationTokenReceiver(AuthorizationTokenReceiver* receiver) override;
    AuthorizationTokenReceiver* authorizationTokenReceiver() const override;

private:
    ContentAccountLayer* installed_ = nullptr;
    AuthorizationTokenReceiver* waiting_ = nullptr;
};

}  // namespace kuldar
