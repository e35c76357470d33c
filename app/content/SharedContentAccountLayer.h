#pragma once

#include "app/content/ContentAccountLayer.h"

namespace kuldar {

// The application's account layer and service client: AccountManager's and ServerManager's
// shared instances, reached at each question (so making this makes neither).
class SharedContentAccountLayer : public ContentAccountLayer {
public:
    static SharedContentAccountLayer& shared();

    bool isTokenExpired() const override;
    bool canAutoLogin() const override;
    bool isOnlineAndAuthorized() const override;
    QFuture<bool> autoLogin() override;
    void logout() override;
    bool shouldLogoutOnError(const Error& error) const override;
};

}  // namespace kuldar
