#pragma once

#include "app/content/service/ContentAccountLayer.h"

namespace kuldar {

class AccountManager;

// The application's account layer and service client: AccountManager's and ServerManager's
// shared instances, reached at each question (so making this makes neither), or the two given.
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

private:
    AccountManager& accounts() const;
    ServerManager& server() const;

    AccountManager* accounts_;
    ServerManager* server_;
};

}  // namespace kuldar
