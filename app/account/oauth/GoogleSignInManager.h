#pragma once

#include "app/account/oauth/GoogleSignInClient.h"

#include <QPointer>

#include <memory>
#include <optional>

namespace kuldar {

struct ConfigModel;
struct SignInConfiguration;
class GoogleSignInDelegate;

// Google identities for the OAuth sign-in and sign-up: starts the Google client's interactive
// sign-in for the screen that asked and hands that screen the identity, as an
// OAuthSignInUserInfo of service "google", or the client's error. The client's configuration is
// made once, from the configuration current when the manager is made. Main thread only.
class GoogleSignInManager {
public:
    // The shared manager over the system browser's client, configured as it is made.
    static GoogleSignInManager& sharedInstance();

    explicit GoogleSignInManager(std::unique_ptr<GoogleSignInClient> client);
    GoogleSignInManager(const GoogleSignInManager&) = delete;
    GoogleSignInManager& operator=(const GoogleSignInManager&) = delete;

    // The client identifiers and endpoints of the active configuration entry (Google's own
    // endpoints when the entry names none).
    void configureGoogleSignIn();
    static GoogleClientConfiguration configurationFrom(const std::optional<ConfigModel>& model, const SignInConfiguration& signIn);
    const GoogleClientConfiguration& configuration() const { return configuration_; }
    // Whether the installation has a Google client (a "googleClientID" in its configuration):
    // without one, Google can only refuse the sign-in.
    bool hasClient() const { return !configuration_.clientID.isEmpty(); }

    // The screen that presents the sign-in and hears its outcome: a QObject that is a
    // GoogleSignInDelegate. It is not kept alive: once it is gone, outcomes are dropped.
    void setupGoogleSignInWithGIDViewController(QObject* viewController);
    GoogleSignInDelegate* delegate() const;

    // Starts an interactive sign-in with the scopes "profile" and "email".
    void signIn();
    // The client's answer. "No sign-in in the keychain" starts the sign-in again, once per
    // sign-in: the client could answer so every time, and the user would never hear of it.
    void didSignInForUser(const std::optional<GoogleUser>& user, const std::optional<Error>& error);
    // Every sign-out of the account forgets the Google user too.
    void signOut();

private:
    void startClient();

    std::unique_ptr<GoogleSignInClient> client_;
    GoogleClientConfiguration configuration_;
    QPointer<QObject> delegate_;
    bool restarted_ = false;
};

}  // namespace kuldar
