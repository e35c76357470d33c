#pragma once

#include "app/content/service/ContentAccountLayer.h"

namespace kuldar {

class AccountManager;

// The application's account layer and service client: AccountManager's and ServerManager's
// shared instances, reached at each question (so making this makes neither), or the two given.
// The shared one is the content layer's shared layer from the moment the shared account manager
// is made.
class SharedContentAccountLayer : public ContentAccountLayer {
public:
    static SharedContentAccountLayer& shared();

    // None: the shared instance.
    explicit SharedContentAccountLayer(AccountManager* accounts = nullptr, ServerManager* server = nullptr)
        : accounts_(accounts), server_(server) {}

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
    AccountManager& accounts() const;
    ServerManager& server() const;

    AccountManager* accounts_;
    ServerManager* server_;
};

}  // namespace kuldar
