#pragma once

#include <QFuture>
#include <QString>

#include <optional>

namespace kuldar {

class AuthorizationTokenReceiver;
class Error;
class Profile;
class ServerManager;

// What the content layer asks of the account layer and the service client: whether the
// sign-in still holds, signing in again and out, who is signed in (a copy carries the owner's
// name and picture, an upload the family id, a learner's class code picks the program list), the
// client that sends the programs, and where that client takes the signed-in user's token. The
// account layer's answer is SharedContentAccountLayer, which it installs as the shared layer when
// its manager is made; tests play their own.
class ContentAccountLayer {
public:
    virtual ~ContentAccountLayer() = default;

    virtual bool isTokenExpired() const = 0;
    virtual bool canAutoLogin() const = 0;
    // The network is reachable (signed in or not).
    virtual bool isOnline() const = 0;
    // The service client has a token and the network is reachable.
    virtual bool isOnlineAndAuthorized() const = 0;
    // Signs in again with the stored credentials: whether the user changed, or why not.
    virtual QFuture<bool> autoLogin() = 0;
    // Signs out; nobody waits for it.
    virtual void logout() = 0;
    // Whether the error means the sign-in is no good any more.
    virtual bool shouldLogoutOnError(const Error& error) const = 0;

    virtual bool isLoggedIn() const = 0;
    // The signed-in user, or none.
    virtual const Profile* currentUser() const = 0;
    // The class of a learner signed in by class code, or none.
    virtual std::optional<QString> currentClassCode() const = 0;
    // The family of a learner signed in by class code, or none.
    virtual std::optional<QString> currentFamilyId() const = 0;
    // The client that sends programs to the service; asked only when something is sent.
    virtual ServerManager& serviceClient() = 0;
    // Whether credentials are stored: a refusal for want of a sign-in then means the session
    // expired (a guest has none).
    virtual bool hasCredentials() const { return false; }
    // The service client that takes the signed-in user's token from now on; none: nobody.
    virtual void setAuthorizationTokenReceiver(AuthorizationTokenReceiver* /*receiver*/) {}
    virtual AuthorizationTokenReceiver* authorizationTokenReceiver() const { return nullptr; }

    // The layer the shared managers and service client use: the installed one, and until one is
    // installed nobody signed in (a token receiver set meanwhile is handed to it at installation).
    // Main thread only.
    static ContentAccountLayer& shared();
    // Not owned; it must outlive its installation. Null goes back to nobody.
    static void installShared(ContentAccountLayer* layer);
};

}  // namespace kuldar
