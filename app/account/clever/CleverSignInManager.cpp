/*
 * Runs a Clever sign-in from the web page to the account. signInFromViewController() marks the
 * flow as started and has the page opened on a later turn of the main queue; the page's callback
 * leads to signInSuccess() or signInFailure(), and the account manager's answer to signedIn() or
 * signInError(). Screen and page are held by QPointer, which turns null when they are deleted, so
 * the steps check the screen again before they use it.
 */
#include "app/account/clever/CleverSignInManager.h"

#include "app/account/AccountManager.h"
#include "app/account/clever/CleverScenes.h"
#include "app/account/clever/CleverSignInManagerDelegate.h"
#include "app/account/clever/CleverWebBrowserViewController.h"
#include "app/platform/FutureEnding.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/StringTable.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ViewControllerHud.h"
#include "app/ui/kit/controller/LinkOpener.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

namespace {
// The service's code for a Clever user who has to sign up first.
constexpr int mustSignUpCode = 43;
}  // namespace

CleverSignInManager& CleverSignInManager::sharedInstance() {
    static CleverSignInManager manager(AccountManager::sharedInstance());
    return manager;
}

void CleverSignInManager::signInWithCleverFromViewController(ViewController* screen) {
    sharedInstance().signInFromViewController(screen);
}

CleverSignInManager::CleverSignInManager(AccountManager& accounts) : accounts_(accounts) {}

CleverWebBrowserViewController* CleverSignInManager::webViewController() const { return webViewController_; }

ViewController* CleverSignInManager::vcDelegate() const { return vcDelegate_; }

CleverSignInManagerDelegate* CleverSignInManager::delegate() const {
    // Null when the screen is gone and also when it does not implement the delegate, so callers
    // must test it.
    return dynamic_cast<CleverSignInManagerDelegate*>(vcDelegate_.data());
}

void CleverSignInManager::signInFromViewController(ViewController* screen) {
    // A page under the configuration's unset sites could only fail to load: say so at once.
    if (!LinkOpener::isAvailable(CleverWebBrowserViewController::configuredAddress(), screen)) return;
    // Nothing is changed before the address check above has passed, so a refused start leaves the
    // flow's state as it was.
    vcDelegate_ = screen;
    hasStarted_ = true;
    clearData([this] { openPage(); });
}

void CleverSignInManager::openPage() {
    // The screen may have been closed since the flow was started, as this runs on a later turn.
    if (!vcDelegate_) return;
    auto* page = SceneRegistry::shared().instantiateAs<CleverWebBrowserViewController>(CleverScenes::storyboard, CleverScenes::scene);
    if (!page) return;
    webViewController_ = page;
    // The page calls this in the middle of a navigation decision and leaves right after, so the
    // work is posted and not done in place. The values are captured by copy because the references
    // end with the call. With neither error nor token, nothing happens.
    page->setFinished([this](const std::optional<QString>& token, const std::optional<QString>& type, const std::optional<Error>& error) {
        MainQueue::shared().post([this, token, type, error] {
            if (error)
                signInFailure(error->message());
            else if (token)
                signInSuccess(*token, type.value_or(QString()));
        });
    });
    // The page's leave() undoes either way of opening: a pop for the push, a dismissal for the
    // presentation.
    if (UINavigationController* stack = vcDelegate_->navigationController())
        stack->pushViewController(page, true);
    else
        vcDelegate_->present(page, true);
}

void CleverSignInManager::signInSuccess(const QString& token, const QString& type) {
    if (vcDelegate_) startActivityWithText(*vcDelegate_, localized(QStringLiteral("Signing in...")));
    // An end without an error counts as signed in; the bool is not looked at.
    Futures::handleToEnd(
        accounts_.loginFromCleverWithToken(token, type), &context_, [this](bool) { signedIn(); },
        [this](const Error& error) { signInError(error); });
}

void CleverSignInManager::signedIn() {
    if (vcDelegate_) stopActivity(*vcDelegate_);
    // This runs before hasFinished_ is set, so a listener asking isPartiallyLoggedIn() here still
    // hears YES for a started flow; in loadContentForChangedUser() it hears NO. The delegate is
    // looked up again for the second call because the first may have closed the screen.
    if (CleverSignInManagerDelegate* listener = delegate()) listener->cleverLoginSucceeded();
    hasFinished_ = true;
    if (CleverSignInManagerDelegate* listener = delegate()) listener->loadContentForChangedUser(true);
}

void CleverSignInManager::signInError(const Error& error) {
    if (!vcDelegate_) return;
    // Either way the flags stay as they are, so the flow remains partly signed in until a later
    // success or a logout.
    if (error.code() != mustSignUpCode) {
        showError(*vcDelegate_, error);
        return;
    }
    stopActivity(*vcDelegate_);
    // The address is read when the user taps, not when the alert is built; without one the tap
    // opens nothing.
    auto signUp = AlertAction::actionWithTitle(localized(QStringLiteral("Sign Up")), AlertAction::Default, [] {
        if (const std::optional<QString> address = ConfigManager::sharedInstance().signUpURLString())
            LinkOpener::open(QUrl(*address), nullptr);
    });
    GenericAlertViewController::genericAlertControllerWithTitle(localized(QStringLiteral("Error")), error.message(), {}, std::move(signUp),
                                                                AlertAction::actionWithTitle(localized(QStringLiteral("Cancel")),
                                                                                             AlertAction::Cancel))
        ->showFromViewController(vcDelegate_, nullptr);
}

void CleverSignInManager::signInFailure(const QString& message) {
    if (vcDelegate_) showError(*vcDelegate_, std::nullopt, message);
}

void CleverSignInManager::clearData(std::function<void()> completion) {
    // Only the reference is dropped here; the page itself is not deleted. The completion is posted
    // even if it could run at once, so the caller's own code finishes first.
    webViewController_.clear();
    MainQueue::shared().post([completion = std::move(completion)] {
        if (completion) completion();
    });
}

void CleverSignInManager::logout() {
    // The sign-out comes before the flags are reset, so code it calls still sees the flow's old
    // state.
    accounts_.logoutAndClearUser(true);
    forgetFlow();
}

void CleverSignInManager::forgetFlow() {
    hasStarted_ = false;
    hasFinished_ = false;
}

}  // namespace kuldar
