// The Google, Apple and Clever paths of the sign-in screen.
#include "app/account/signin/AccountLoginViewController.h"

#include "app/account/AccountManager.h"
#include "app/account/clever/CleverSignInManager.h"
#include "app/account/oauth/AppleAuthorizationProvider.h"
#include "app/account/oauth/AppleSignInManager.h"
#include "app/account/oauth/GoogleSignInClient.h"
#include "app/account/oauth/GoogleSignInManager.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/analytics/Analytics.h"
#include "app/analytics/PropertyValue.h"
#include "app/content/ui/ViewControllerServiceAlerts.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/StringTable.h"
#include "app/platform/UserDefaults.h"
#include "app/foundation/core/AppConfigType.h"
#include "app/ui/alerts/ViewControllerAlerts.h"
#include "app/ui/alerts/ViewControllerHud.h"

namespace kuldar {

namespace {
// The service's code for an OAuth identity that has no account yet.
constexpr int noAccountCode = 1103;
}  // namespace

// No HUD while the Google page is open in the browser: the user may take long, or give up.
void AccountLoginViewController::pressedGoogleSignIn() {
    if (!popup_ || popup_->showWith(AppConfigType::GoogleSignIn)) return;
    GoogleSignInManager::sharedInstance().signIn();
    trackSignInAnalyticsWithType(Analytics::word(&PropertyValue::google));
}

void AccountLoginViewController::didSignInWithUserInfo(const OAuthSignInUserInfo& userInfo) {
    startActivityWithText(*this, localized(QStringLiteral("Loading...")));
    signInWithOAuth(userInfo, Analytics::word(&PropertyValue::google), std::nullopt);
}

void AccountLoginViewController::didFailGoogleSignInWithError(const Error& error) {
    if (error.code() != GoogleSignInClient::Canceled) showGenericSignInAlertWithError(*this, error);
    if (accounts().currentUser()) accounts().logout();
}

void AccountLoginViewController::pressedAppleSignIn() {
    if (!popup_ || popup_->showWith(AppConfigType::AppleSignIn)) return;
    startActivityWithText(*this, localized(QStringLiteral("Signing in...")));
    AppleSignInManager::shared().signInWithAppleFrom(this);
    trackSignInAnalyticsWithType(Analytics::word(&PropertyValue::apple));
}

// Neither the identity token nor the user info is written to any log.
void AccountLoginViewController::appleSignInCompletedWithOAuthInfo(const std::optional<OAuthSignInUserInfo>& userInfo,
                                                                   const std::optional<QString>& user, const std::optional<Error>& error) {
    if (userInfo) {
        signInWithOAuth(*userInfo, Analytics::word(&PropertyValue::apple), user);
        return;
    }
    stopActivity(*this);
    if (accounts().currentUser()) accounts().logout();
    // A cancelled sheet, and an authorization the manager could not use, end quietly.
    if (!error || error->domain() == AppleAuthorizationProvider::errorDomain || error->domain() == AppleSignInManager::errorDomain)
        return;
    showError(*this, error);
}

void AccountLoginViewController::signInWithOAuth(const OAuthSignInUserInfo& userInfo, const std::optional<QString>& type,
                                                 const std::optional<QString>& appleUser) {
    Futures::handleToEnd(
        accounts().loginWithOAuthParams(userInfo.loginParams()), this,
        [this, type, appleUser](const QVariant& result) {
            // The e-mail Apple gave once is not needed once the service knows the account.
            if (appleUser) UserDefaults::standard().remove(*appleUser);
            oAuthSignInFulfilled(type, result);
        },
        [this, userInfo](const Error& error) { oAuthSignInRejected(userInfo, error); }, [this] { dismissHud(*this); });
}

void AccountLoginViewController::oAuthSignInFulfilled(const std::optional<QString>& type, const QVariant& result) {
    sendSignedIn(type);
    dismissHud(*this);
    const QVariantMap reply = result.toMap();
    const QVariant privacyAccepted = reply.value(QStringLiteral("privacyAccepted"));
    if (privacyAccepted.typeId() == QMetaType::Bool && !privacyAccepted.toBool()) {
        performSegueNamed(ssoTermsSegue);
        return;
    }
    goToMainScreens();
}

// The account manager has signed out on its side already.
void AccountLoginViewController::oAuthSignInRejected(const OAuthSignInUserInfo& userInfo, const Error& error) {
    dismissHud(*this);
    if (error.code() == noAccountCode) {
        performSegueNamed(signUpSegue, QVariant::fromValue(userInfo));
        return;
    }
    showError(*this, error);
}

void AccountLoginViewController::pressedCleverSignIn() {
    if (!popup_ || popup_->showWith(AppConfigType::CleverSignIn)) return;
    CleverSignInManager::signInWithCleverFromViewController(this);
    trackSignInAnalyticsWithType(Analytics::word(&PropertyValue::clever));
}

void AccountLoginViewController::closeClever() {
    if (presentedViewController()) dismiss(true);
}

void AccountLoginViewController::displaySignupTermsAfterCleverLogin() {
    dismissHud(*this);
    performSegueNamed(ssoTermsSegue);
}

void AccountLoginViewController::cleverLoginSucceeded() {
    dismissHud(*this);
    showMainScreens();
    sendSignedIn(Analytics::word(&PropertyValue::clever));
}

void AccountLoginViewController::loadContentForChangedUser(bool) { reloadAfterSignIn(); }

}  // namespace kuldar
