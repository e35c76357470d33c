#pragma once

#include <QFuture>

namespace kuldar {

class Error;

// What the content manager asks of the account layer and the service client when the network
// comes back: whether the sign-in still holds, signing in again, and signing out. The
// application's answer is SharedContentAccountLayer; tests play their own.
class ContentAccountLayer {
public:
    virtual ~ContentAccountLayer() = default;

    virtual bool isTokenExpired() const = 0;
    virtual bool canAutoLogin() const = 0;
    // The service client has a token and the network is reachable.
    virtual bool isOnlineAndAuthorized() const = 0;
    // Signs in again with the stored credentials: whether the user changed, or why not.
    virtual QFuture<bool> autoLogin() = 0;
    // Signs out; nobody waits for it.
    virtual void logout() = 0;
    // Whether the error means the sign-in is no good any more.
    virtual bool shouldLogoutOnError(const Error& error) const = 0;
};

}  // namespace kuldar
