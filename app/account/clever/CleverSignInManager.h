#pragma once

#include "app/platform/Error.h"

#include <QObject>
#include <QPointer>

#include <functional>
#include <optional>

namespace kuldar {

class AccountManager;
class CleverSignInManagerDelegate;
class CleverWebBrowserViewController;
class ViewController;

// Signing in through Clever: the Clever page (CleverWebBrowserViewController) in the sign-in
// screen's stack, then the account manager's sign-in with the token and type of Clever's
// redirect. A flow that started and has not signed in is half done: the account layer may hold
// the Clever token already, so the application signs it out when it goes inactive.
//
//   state              hasStarted  hasFinished  entered by                left by
//   idle               NO          NO           launch; logout            a flow starting
//   partly signed in   YES         NO           a flow starting; failure  success; logout
//   signed in          YES         YES          success                   logout
//
// Main thread only.
class CleverSignInManager {
public:
    static CleverSignInManager& sharedInstance();
    // The shared manager's flow from `screen`, which must be a CleverSignInManagerDelegate.
    static void signInWithCleverFromViewController(ViewController* screen);

    explicit CleverSignInManager(AccountManager& accounts);
    CleverSignInManager(const CleverSignInManager&) = delete;
    CleverSignInManager& operator=(const CleverSignInManager&) = delete;

    // Wipes what an earlier flow left, then pushes a new Clever page on the screen's stack.
    void signInFromViewController(ViewController* screen);
    void signInSuccess(const QString& token, const QString& type);
    // Error 43 (the user must sign up first) offers the sign-up page; others are shown.
    void signInError(const Error& error);
    void signInFailure(const QString& message);
    // Each flow's page keeps its cookies and storage in a store of its own that goes with the
    // page, and the application's HTTP client keeps none: the wipe lets go of the last flow's
    // page and completes on a later turn of the main queue.
    void clearData(std::function<void()> completion = {});
    bool isPartiallyLoggedIn() const { return hasStarted_ && !hasFinished_; }
    // Signs out, keeping the content, and forgets the flow.
    void logout();
    // Forgets the flow without signing out: for a sign-out already under way.
    void forgetFlow();

    bool hasStarted() const { return hasStarted_; }
    bool hasFinished() const { return hasFinished_; }
    CleverWebBrowserViewController* webViewController() const;
    ViewController* vcDelegate() const;

private:
    CleverSignInManagerDelegate* delegate() const;
    void openPage();
    void signedIn();

    AccountManager& accounts_;
    QPointer<ViewController> vcDelegate_;
    QPointer<CleverWebBrowserViewController> webViewController_;
    bool hasStarted_ = false;
    bool hasFinished_ = false;
    // Continuations end with the manager.
    QObject context_;
};

}  // namespace kuldar
