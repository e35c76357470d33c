/*
 * Passes a screen's sign-in to the Google client and its answer back to the screen. The screen
 * registers itself first, then signIn clears the restart flag and startClient asks the client,
 * whose answer arrives in didSignInForUser. That method either starts the client once more or
 * tells the delegate the result. The configuration must be filled in before signIn, as
 * sharedInstance does while making the manager.
 */
#include "app/account/oauth/GoogleSignInManager.h"

#include "app/account/oauth/GoogleSignInDelegate.h"
#include "app/account/oauth/LoopbackGoogleSignInClient.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/oauth/SignInConfiguration.h"
#include "app/foundation/config/ConfigManager.h"

namespace kuldar {

// The initializer runs once, so no caller sees the manager unconfigured. The object is never
// deleted and stays usable while other statics are destroyed at exit.
GoogleSignInManager& GoogleSignInManager::sharedInstance() {
    static GoogleSignInManager* manager = [] {
        auto* made = new GoogleSignInManager(std::make_unique<LoopbackGoogleSignInClient>());
        made->configureGoogleSignIn();
        return made;
    }();
    return *manager;
}

GoogleSignInManager::GoogleSignInManager(std::unique_ptr<GoogleSignInClient> client) : client_(std::move(client)) {}

void GoogleSignInManager::configureGoogleSignIn() {
    configuration_ = configurationFrom(ConfigManager::sharedInstance().configModel(), SignInConfiguration::active());
}

// Without a model both identifiers are empty, which makes hasClient false; the endpoints come from
// the sign-in configuration either way.
GoogleClientConfiguration GoogleSignInManager::configurationFrom(const std::optional<ConfigModel>& model,
                                                                 const SignInConfiguration& signIn) {
    return {model ? model->googleClientID : QString(), model ? model->googleServerClientID : QString(), signIn.googleAuthorizationUrl,
            signIn.googleTokenUrl};
}

void GoogleSignInManager::setupGoogleSignInWithGIDViewController(QObject* viewController) { delegate_ = viewController; }

GoogleSignInDelegate* GoogleSignInManager::delegate() const { return dynamic_cast<GoogleSignInDelegate*>(delegate_.data()); }

void GoogleSignInManager::signIn() {
    restarted_ = false;
    startClient();
}

// Kept apart from signIn because the restart must not clear restarted_: going through signIn, a
// client that keeps answering HasNoAuthInKeychain would be started forever.
void GoogleSignInManager::startClient() {
    client_->signIn(configuration_, {QStringLiteral("profile"), QStringLiteral("email")},
                    [this](const std::optional<GoogleUser>& user, const std::optional<Error>& error) { didSignInForUser(user, error); });
}

void GoogleSignInManager::didSignInForUser(const std::optional<GoogleUser>& user, const std::optional<Error>& error) {
    // A first answer of -4 sets restarted_ and starts the client again; a second -4 finds the flag
    // set and falls through to the delegate as a failure.
    if (error && error->code() == GoogleSignInClient::HasNoAuthInKeychain && !restarted_) {
        restarted_ = true;
        startClient();
        return;
    }
    GoogleSignInDelegate* listener = delegate();
    if (!listener) return;
    // An error counts even if a user comes with it, and an answer with neither is reported as
    // Unknown.
    if (error || !user) {
        listener->didFailGoogleSignInWithError(error.value_or(Error(GoogleSignInClient::errorDomain, GoogleSignInClient::Unknown)));
        return;
    }
    listener->didSignInWithUserInfo(
        OAuthSignInUserInfo(OAuthSignInUserInfo::googleService, user->idToken, user->email, std::nullopt, user->givenName, user->familyName));
}

void GoogleSignInManager::signOut() { client_->signOut(); }

}  // namespace kuldar
