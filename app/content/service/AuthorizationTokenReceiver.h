#pragma once

#include <QString>

#include <optional>

namespace kuldar {

// The HTTP client of the content service, as the account layer hands it the signed-in user's
// token (set at sign-in, none at sign-out). The content service client implements it and
// registers itself with AccountManager::setAuthorizationTokenReceiver.
class AuthorizationTokenReceiver {
public:
    virtual ~AuthorizationTokenReceiver() = default;
    virtual void setAuthorizationToken(const std::optional<QString>& token) = 0;
};

}  // namespace kuldar
