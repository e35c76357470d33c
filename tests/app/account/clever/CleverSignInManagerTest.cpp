// The Clever flow against the fake content service: its three states, the page pushed after the
// wipe, the sign-in with the redirect's token and type, and how failures are shown.
#include "app/account/InstructorModel.h"
#include "app/account/StudentModel.h"
#include "app/account/clever/CleverWebBrowserViewController.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "tests/app/account/clever/CleverFixture.h"

namespace kuldar::test {
namespace {

using CleverSignInManagerTest = CleverFixture;

// The flow counts as started at once, but its page is pushed from the wipe's completion, which
// waits on the main queue. That is why the stack holds one controller before the queue runs and
// two after it.
TEST_F(CleverSignInManagerTest, TheFlowPushesItsPageAfterTheWipeAndATeachersTokenSignsATeacherIn) {
    clever->signInFromViewController(screen);
    EXPECT_TRUE(clever->hasStarted());
    EXPECT_TRUE(clever->isPartiallyLoggedIn());
    EXPECT_EQ(stack()->viewControllers().size(), 1);  // the wipe completes on a later turn
    queue.runUntilIdle();
    settleBackground();
    ASSERT_EQ(stack()->viewControllers().size(), 2);
    EXPECT_EQ(stack()->topViewController(), clever->webViewController());

    // The fake service has to know the token before signInSuccess asks for the profile with it.
    fakeAccounts.acceptToken("abc123", FakeAccounts::teacherEmail);
    clever->signInSuccess("abc123", "teacher");
    EXPECT_EQ(ProgressHud::status(), "Signing in...");
    waitForSignIn();
    EXPECT_NE(dynamic_cast<const InstructorModel*>(accounts.currentUser()), nullptr);
    // The type "teacher" chooses the instructors' profile path, and the redirect's token travels
    // in the Authorization header behind the word "Token".
    EXPECT_EQ(profileToken("/api/v1/instructors/me/"), "Token abc123");
    // The order matters: the delegate hears of the success before it is told to reload, and the 1
    // is the bool true for a changed user.
    EXPECT_EQ(screen->calls, QStringList({"cleverLoginSucceeded", "loadContentForChangedUser:1"}));
    EXPECT_TRUE(clever->hasFinished());
    EXPECT_FALSE(clever->isPartiallyLoggedIn());

    // Logging out clears the started and finished flags along with the account, so the manager is
    // back where it was before the flow.
    clever->logout();
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_FALSE(clever->hasStarted());
    EXPECT_FALSE(clever->hasFinished());
}

// The page's Close takes the user back to the sign-in screen it was pushed over.
TEST_F(CleverSignInManagerTest, ThePagesCloseGoesBackToTheSignInScreen) {
    clever->signInFromViewController(screen);
    queue.runUntilIdle();
    settleBackground();
    ASSERT_EQ(stack()->topViewController(), clever->webViewController());
    // Close is only meaningful once the page is on the stack, hence the check just before; the
    // queue runs again because the way back may also finish on a later turn.
    clever->webViewController()->dismissTapped();
    queue.runUntilIdle();
    settleBackground();
    EXPECT_EQ(stack()->topViewController(), screen);
}

TEST_F(CleverSignInManagerTest, AnyOtherTypeSignsALearnerIn) {
    fakeAccounts.acceptToken("t1", FakeAccounts::learnerEmail);
    clever->signInFromViewController(screen);
    // The token is handed in before the wipe's completion has run; waitForSignIn drains the queue
    // at each check, so both finish inside it.
    clever->signInSuccess("t1", "student");
    waitForSignIn();
    EXPECT_NE(dynamic_cast<const StudentModel*>(accounts.currentUser()), nullptr);
}

TEST_F(CleverSignInManagerTest, AUserWhoMustSignUpIsOfferedTheSignUpPageOtherFailuresAreShown) {
    // This reply and the one scripted further down share 400 and differ in the second number and
    // the text: 43 leads to the sign-up alert, 7 to the service's own message in the HUD. The
    // choice therefore does not rest on the 400.
    service.script("GET", "/api/v1/instructors/me/", FakeReply::serviceError(400, 43, "Sign up first."));
    clever->signInFromViewController(screen);
    clever->signInSuccess("abc123", "teacher");
    waitForSignIn();
    // The endless progress display must be gone by the time the alert is up; a hidden HUD or
    // another kind of display both pass.
    EXPECT_FALSE(ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Indefinite);
    const QList<ViewController*> presented = window->presentations().presentedControllers();
    // These checks are ASSERTs because the steps after them index the list and dereference the
    // alert.
    ASSERT_EQ(presented.size(), 1);
    auto* alert = dynamic_cast<GenericAlertViewController*>(presented[0]);
    ASSERT_NE(alert, nullptr);
    EXPECT_EQ(alert->headerText(), "Error");
    EXPECT_FALSE(alert->bodyText().isEmpty());
    EXPECT_EQ(alert->primaryAction()->title, "Sign Up");
    EXPECT_EQ(alert->cancelAction()->title, "Cancel");
    EXPECT_EQ(alert->cancelAction()->style, AlertAction::Cancel);
    alert->primaryButtonTapped();
    settleBackground();
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl(*ConfigManager::sharedInstance().signUpURLString()));
    // Going off to sign up does not end the flow: the user stays partially logged in and the
    // delegate hears nothing.
    EXPECT_TRUE(clever->isPartiallyLoggedIn());
    EXPECT_TRUE(screen->calls.isEmpty());

    service.script("GET", "/api/v1/instructors/me/", FakeReply::serviceError(400, 7, "Something else."));
    // The same flow takes a second attempt without signInFromViewController being called again.
    clever->signInSuccess("abc123", "teacher");
    waitForSignIn();
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "Something else.");
    EXPECT_TRUE(clever->isPartiallyLoggedIn());
}

TEST_F(CleverSignInManagerTest, TheWipeCompletesOnALaterTurnAndForgetsThePage) {
    clever->signInFromViewController(screen);
    queue.runUntilIdle();
    ASSERT_NE(clever->webViewController(), nullptr);
    bool wiped = false;
    // The page is forgotten inside the call itself, while the callback waits for the queue, so
    // code that needs the wipe to be complete belongs in the callback.
    clever->clearData([&] { wiped = true; });
    EXPECT_FALSE(wiped);
    EXPECT_EQ(clever->webViewController(), nullptr);
    queue.runUntilIdle();
    EXPECT_TRUE(wiped);
}

}  // namespace
}  // namespace kuldar::test
