// The sign-up screens over the real account and content managers and the fake content service:
// the form screen's submit flow by account type, its alerts and failures, the account-type
// screen's choices and the drawer's discard question.
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/SignUpDataSource.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpPushTransition.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/account/signup/screens/SignUpScenes.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/hud/HudAppearance.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "tests/app/account/signup/screens/SignUpScreensFixture.h"
#include "tests/support/Screenshot.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace kuldar::test {
namespace {

// Adds form values, an OAuth identity and a submit step to the fixture, so that a test can run the
// flow for many account types without typing into each form.
class SignUpScreensTest : public SignUpScreensFixture {
protected:
    // One set of values serves each account type: it holds both the school and the signature, and
    // a single address that the request builder files under a different key by type. For an
    // under-13 learner, for example, it arrives as email_guardian.
    static QVariantMap filledForm() {
        return {{"firstName", "Sam"},      {"lastName", "Low"},
                {"username", "saml"},      {"password", "pa55word"},
                {"email", "kin@home.example"}, {"subscribeToEmailUpdates", true},
                {"termOfUse", true},       {"privacyPolicy", true},
                {"softwareConsent", true}, {"signature", "S. L."},
                {"schoolOrOrganization", "Hill School"}};
    }
    // Only the token varies between callers, because it decides whether the sign-in after the
    // registration succeeds. The address differs from the one in filledForm, so a request shows
    // which of the two it used.
    static OAuthSignInUserInfo oAuth(const QString& token) {
        return OAuthSignInUserInfo("google", token, QStringLiteral("sam@mail.example"), QStringLiteral("samg"), QStringLiteral("Sam"),
                                   QStringLiteral("Low"));
    }
    // Visibility is checked too, so that an error display left over from a dismissed HUD does not
    // count.
    static bool showsError() { return ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error; }
    // An index past the last request gives an empty object, so a missing request shows up as a
    // failed comparison in the test.
    QJsonObject body(int index = 0) const { return QJsonDocument::fromJson(service.requests().value(index).body).object(); }
    // Submits the form's values as they stand and waits for the flow to settle on its outcome.
    void submit(SignUpTableViewController& screen, const QVariantMap& data, const QSignalSpy& segues) {
        // The values go straight to the screen's handler, past the text fields, the checkboxes and
        // whatever the data source does when its own submit button is tapped. Tests that need that
        // path call didTapAtSubmitButton instead.
        screen.signUpDataSourceDidTapSubmitWithData(*screen.dataSourceDelegate(), data);
        // Any of four signs ends the wait: a performed segue, a presented controller, another
        // screen on top of the stack, or the error HUD. A flow may still be going on at that
        // point; an OAuth sign-up, for one, has to be waited for further.
        waitUntil([&] { return !segues.isEmpty() || !presented().isEmpty() || screen.navigationController()->topViewController() != &screen ||
                               showsError(); });
    }
};


// Goes the whole way through the visible form: typed fields, ticked boxes and the data source's
// own submit. The text fields are addressed by tag, and the expectations below tie tag 2 to the
// user name, 4 and 5 to the password and its repetition, and 6 to the signature.
TEST_F(SignUpScreensTest, AParentsPasswordSignUpSendsTheFormAndGoesToTheVerification) {
    SignUpTableViewController* screen = showForm(SignUpAccountTypeParent);
    EXPECT_TRUE(screen->navigationController()->isNavigationBarHidden()) << "the full forms hide the bar";
    QSignalSpy segues(screen, &SignUpTableViewController::performedSegue);
    type(*screen, 0, "Pat");
    type(*screen, 1, "Lee");
    type(*screen, 2, "patl");
    type(*screen, 3, "pat@home.example");
    type(*screen, 4, "home-pass");
    type(*screen, 5, "home-pass");
    type(*screen, 6, "P. L.");
    auto* model = qobject_cast<SignUpDataSource*>(screen->dataSourceDelegate());
    // The parent form has three boxes to tick, rows 0 to 2 of section 3, where the learner form
    // further down gets by with two. An index path is {section, row}.
    for (int row = 0; row < 3; ++row)
        qobject_cast<CheckboxTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({3, row}))->checkBoxButton()->click();
    test::screenshot(*window, "sign-up-parent-form");
    model->didTapAtSubmitButton();
    // Read directly after the tap, before the queue is pumped again, since the status may change
    // once the reply is handled.
    EXPECT_EQ(ProgressHud::status(), "Creating Account...");
    // An alert ends the wait as well, so a refused sign-up fails at the segue count below and does
    // not run into the time limit.
    waitUntil([&] { return !segues.isEmpty() || !presented().isEmpty(); });
    ASSERT_EQ(segues.size(), 1);
    // The full list is compared, so an extra request would fail here just as a missing one would.
    EXPECT_EQ(paths(), QStringList{"POST /api/v1/registration/"});
    const QJsonObject body = QJsonDocument::fromJson(service.requests().first().body).object();
    EXPECT_EQ(body.value("screen_name").toString(), "patl");
    EXPECT_EQ(body.value("signature").toString(), "P. L.");
    EXPECT_EQ(segues.first().first().toString(), "signUpActivation");
    // The user name and password must still be readable from the form after the segue, as the
    // verification screen needs them to sign in.
    EXPECT_EQ(screen->username(), "patl");
    EXPECT_EQ(screen->password(), "home-pass");
}

// Covers two kinds of failure on one form: first an empty form that is stopped locally, then a
// complete one that the service refuses.
TEST_F(SignUpScreensTest, ValidationErrorsAndRefusalsAreShownAndTheValuesStay) {
    SignUpTableViewController* screen = showForm(SignUpAccountTypeLearner);
    auto* model = qobject_cast<SignUpDataSource*>(screen->dataSourceDelegate());
    model->didTapAtSubmitButton();
    settle();
    ASSERT_EQ(presented().size(), 1);
    EXPECT_TRUE(dynamic_cast<GenericAlertViewController*>(presented()[0]));
    EXPECT_TRUE(service.requests().isEmpty()) << "validation never reaches the service";
    // The first alert has to be gone before the second submit, because the later wait ends as soon
    // as anything is presented and would otherwise be satisfied by this one.
    presented()[0]->dismiss(false);
    settle();

    service.script("POST", "/api/v1/registration/student/vpc/", FakeReply::serviceError(400, 33, "Email Taken"));
    // Tags 1 and 6, the last name and signature on the parent form, are left out. The request
    // still goes out, which shows that a learner is not held up for them.
    type(*screen, 0, "Lee");
    type(*screen, 2, "lee");
    type(*screen, 3, "lee@mail.example");
    type(*screen, 4, "pa55word");
    type(*screen, 5, "pa55word");
    for (int row = 0; row < 2; ++row) {
        auto* cell = qobject_cast<CheckboxTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({3, row}));
        cell->checkBoxButton()->click();
    }
    model->didTapAtSubmitButton();
    waitUntil([&] { return !presented().isEmpty(); });
    EXPECT_EQ(paths(), QStringList{"POST /api/v1/registration/student/vpc/"});
    EXPECT_TRUE(dynamic_cast<GenericAlertViewController*>(presented()[0]));
    // Read from the same data source that was filled before the refusal, so the form was neither
    // rebuilt nor emptied.
    EXPECT_EQ(model->username(), "lee") << "the values survive a refusal";
    EXPECT_EQ(model->textFields().value(3)->text(), "lee@mail.example");
}

TEST_F(SignUpScreensTest, AnUnder13OAuthLearnerGivingTheirOwnAddressIsStoppedBeforeAnythingIsSent) {
    const OAuthSignInUserInfo kim("google", "g-token", QStringLiteral("kim@mail.example"), QStringLiteral("kim"), QStringLiteral("Kim"), std::nullopt);
    SignUpTableViewController* screen = showForm(SignUpAccountTypeLearnerUnder13OAuth, kim);
    screen->signUpDataSourceDidTapSubmitWithData(*screen->dataSourceDelegate(), {{"email", "kim@mail.example"}});
    settle();
    ASSERT_EQ(presented().size(), 1);
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(SignUpScreensTest, TheAccountTypeScreenChoosesTheFormsType) {
    auto* drawer = qobject_cast<SignUpDrawerNavigationController*>(SceneRegistry::shared().instantiateInitial("SignUp"));
    ASSERT_TRUE(drawer);
    auto* choose = qobject_cast<SignUpViewController*>(drawer->topViewController());
    ASSERT_TRUE(choose);
    // The scene is built by the registry without accounts, so they are handed over before the
    // window shows the screen.
    choose->setAccounts(accounts);
    window->setRootViewController(drawer);
    window->show();
    // The screen may show the HUD while it loads, which would cover the picture and the sampled
    // pixels.
    waitUntil([] { return !ProgressHud::isVisible(); });
    // The white texts stand on the stack's gradient, beside the cards and under the bar alike.
    const QImage shot = test::screenshot(*window, "sign-up-account-type");
    // Both points lie 5 pixels from the left edge, one at the height of the bar and one further
    // down, clear of the cards.
    for (const QPoint at : {QPoint(5, 10), QPoint(5, 200)}) {
        const QColor colour = shot.pixelColor(at);
        // White or grey has equal red and blue and fails this, while a blue gradient passes: red
        // 40 needs a blue of at least 101.
        EXPECT_GT(colour.blue(), colour.red() + 60) << at.x() << "," << at.y();
    }
    choose->educatorTapped();
    settle();
    auto* form = qobject_cast<SignUpTableViewController*>(drawer->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountType(), SignUpAccountTypeEducator);
    // The chosen type is plain educator, 6. Setting OAuth information on the same screen
    // afterwards turns it into 7, so the value follows the current information and is not fixed at
    // the tap.
    EXPECT_EQ(choose->formAccountType(), 6u);
    choose->setOAuthUserInfo(OAuthSignInUserInfo("google", "t", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(choose->formAccountType(), 7u);
    EXPECT_EQ(drawer->discardMessage(), "Are you sure you want to discard your changes?");
}

}  // namespace
}  // namespace kuldar::test

namespace kuldar::test {
namespace {

// Each type's request as the service received it, and where the flow went after it: the
// verification screen with what it needs, or the OAuth sign-in and the program list before the
// main screens.
TEST_F(SignUpScreensTest, EachAccountTypeSendsItsRequestAndGoesOnItsWay) {
    const QString vpc = "POST /api/v1/registration/student/vpc/";
    const QString adult = "POST /api/v1/registration/";
    const QString oAuthLogin = "POST /api/v1/oauth/login/";
    // The field and value name one entry of the request body that is telling for the type. The
    // verifies flag says whether the flow ends at the verification screen or signs in at once.
    struct Row {
        SignUpAccountType type;
        bool withOAuth;
        QString request;
        QString field;
        QString value;
        bool verifies;
    };
    const Row rows[] = {
        {SignUpAccountTypeLearnerUnder13, false, vpc, "email_guardian", "kin@home.example", true},
        {SignUpAccountTypeLearnerUnder13OAuth, true, vpc, "email_guardian", "kin@home.example", true},
        {SignUpAccountTypeLearner, false, vpc, "screen_name", "saml", true},
        {SignUpAccountTypeLearnerOAuth, true, vpc, "email", "sam@mail.example", false},
        {SignUpAccountTypeParent, false, adult, "guardian", "true", true},
        {SignUpAccountTypeParentOAuth, true, adult, "oauth_channel", "google", false},
        {SignUpAccountTypeEducator, false, adult, "school", "Hill School", true},
        {SignUpAccountTypeEducatorOAuth, true, adult, "last_name", "Low", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(int(row.type));
        SignUpTableViewController* screen =
            showForm(row.type, row.withOAuth ? std::optional(oAuth(FakeAccounts::oauthLearnerToken)) : std::nullopt);
        // Taken before the submit, because afterwards the form may no longer be in the stack and
        // cannot be relied on to lead back to it.
        QPointer<UINavigationController> stack = screen->navigationController();
        QSignalSpy segues(screen, &SignUpTableViewController::performedSegue);
        submit(*screen, filledForm(), segues);
        ASSERT_FALSE(paths().isEmpty());
        EXPECT_EQ(paths().first(), row.request);
        // Going through a variant turns a JSON boolean into text, so a guardian value of true
        // compares equal to "true" in the table.
        EXPECT_EQ(body().value(row.field).toVariant().toString(), row.value);
        // showForm gives every form a birthdate, so its absence from the adult requests is a
        // choice made by the request for that type.
        EXPECT_EQ(body().contains("birthdate"), row.request == vpc);
        if (row.verifies) {
            EXPECT_EQ(paths().size(), 1);
            auto* verify = qobject_cast<VerifyViewController*>(stack->topViewController());
            ASSERT_TRUE(verify);
            EXPECT_EQ(verify->accountType(), unsigned(row.type));
            // For an OAuth sign-up the verification screen gets the OAuth information in place of
            // a user name and password, even though filledForm contained both.
            EXPECT_EQ(verify->username(), row.withOAuth ? QString() : QString("saml"));
            EXPECT_EQ(verify->password(), row.withOAuth ? QString() : QString("pa55word"));
            EXPECT_EQ(verify->oAuthUserInfo().has_value(), row.withOAuth);
        } else {
            // submit may return as soon as the first sign of progress appears. The sign-in and the
            // program list still have to follow, which makes at least three requests with the
            // registration.
            waitUntil([&] { return stack->topViewController()->sceneIdentifier() == "NewMain"; });
            ASSERT_GE(paths().size(), 3);
            EXPECT_EQ(paths()[1], oAuthLogin);
            EXPECT_TRUE(paths().contains("GET /api/v1/programs/"));
            // The signed-in user's programs and their files come in before the next row counts
            // what the service received.
            waitUntil([&] {
                return manager->contentOperationQueue().operationCount() == 0 && manager->downloadFileQueue().operationCount() == 0;
            });
        }
        // The OAuth rows end signed in, and the next row must begin without a user.
        accounts.logout();
    }
}

// A user name taken (45), an OAuth sign-in that fails after the account was made, and a program
// list that does not load: each is told, nothing typed is lost and the form stays.
TEST_F(SignUpScreensTest, FailuresAfterTheSubmitKeepTheFormAndItsValues) {
    // An empty token stands for a sign-up without OAuth. genericAlert tells the two ways of
    // reporting apart: true for a presented alert, false for the error HUD with nothing presented.
    struct Row {
        const char* name;
        SignUpAccountType type;
        QString token;
        std::function<void(FakeContentService&)> script;
        bool genericAlert;
    };
    // The second row needs no scripted reply, since the token itself is one the fake accounts do
    // not accept. The third has a good token, so registration and sign-in pass and only the
    // program list fails.
    const Row rows[] = {
        {"name taken", SignUpAccountTypeEducator, QString(),
         [](FakeContentService& fake) { fake.script("POST", "/api/v1/registration/", FakeReply::serviceError(400, 45, "That user name is taken.")); },
         true},
        {"OAuth sign-in refused", SignUpAccountTypeParentOAuth, "unknown-token", [](FakeContentService&) {}, true},
        {"program page failing", SignUpAccountTypeLearnerOAuth, FakeAccounts::oauthLearnerToken,
         [](FakeContentService& fake) { fake.script("GET", "/api/v1/programs/", FakeReply::serviceError(500, 7, "The programs are away.")); },
         false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        SignUpTableViewController* screen = showForm(row.type, row.token.isEmpty() ? std::nullopt : std::optional(oAuth(row.token)));
        // The order matters: the previous row's failure is cleared and the usual account replies
        // restored before this row's own script is added, which clearing would otherwise remove.
        service.clearScripts();
        fakeAccounts.reroute();
        row.script(service);
        QSignalSpy segues(screen, &SignUpTableViewController::performedSegue);
        submit(*screen, filledForm(), segues);
        EXPECT_TRUE(segues.isEmpty());
        EXPECT_EQ(screen->navigationController()->topViewController(), screen) << "the form stays";
        if (row.genericAlert) {
            ASSERT_EQ(presented().size(), 1);
            EXPECT_TRUE(dynamic_cast<GenericAlertViewController*>(presented()[0]));
        } else {
            EXPECT_TRUE(showsError());
            EXPECT_TRUE(presented().isEmpty());
        }
        // Applies to the alert rows only. In the third row the program list is requested, as that
        // is the very request that fails, and genericAlert being false makes the condition pass.
        EXPECT_FALSE(paths().join(' ').contains("/programs/") && row.genericAlert) << "nothing loads after a failure";
        accounts.logout();
        ProgressHud::dismiss();
        // Controllers are dismissed from the top down, and each dismissal is settled before the
        // list is read again, so the next row's count of one starts from none.
        while (!presented().isEmpty()) {
            presented().last()->dismiss(false);
            settle();
        }
    }
    service.clearScripts();
    fakeAccounts.reroute();
}

// The sign-up stacks slide a pushed screen in from the right while the one below leaves to the
// left, and a pop the other way; midway both stand half across, and neither passes its end.
TEST_F(SignUpScreensTest, TheSignUpStacksSlideScreensInFromTheRightAndBack) {
    auto* drawer = qobject_cast<SignUpDrawerNavigationController*>(SceneRegistry::shared().instantiateInitial("SignUp"));
    auto* choose = qobject_cast<SignUpViewController*>(drawer->topViewController());
    choose->setAccounts(accounts);
    window->setRootViewController(drawer);
    window->show();
    settle();
    // Measured after the screen has been shown and laid out; the offsets below are all expressed
    // in this width.
    const int width = choose->width();
    // Held mode begins only once the first screen is in place, and earlier animation requests are
    // dropped, so that the count of one below belongs to the push alone.
    Animator::setMode(Animator::Mode::Held);
    Animator::clearRequests();
    choose->educatorTapped();
    // The form is already on top of the stack while its animation is held: the stack changes at
    // the push and not when the slide ends.
    auto* form = qobject_cast<SignUpTableViewController*>(drawer->topViewController());
    ASSERT_TRUE(form);
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests()[0].duration, 0.35);
    EXPECT_GE(Animator::requests()[0].springDamping, 1.0) << "never overshoots";
    EXPECT_EQ(form->x(), width);
    Animator::advanceHeld(0.5);
    EXPECT_GT(form->x(), 0);
    EXPECT_LT(form->x(), width);
    // The form's left edge stays on the right edge of the screen below. With a width of 400, for
    // example, a form at 150 puts the other screen at -250.
    EXPECT_EQ(choose->x(), form->x() - width) << "the two move as one";
    Animator::finishHeld();
    EXPECT_EQ(form->x(), 0);
    EXPECT_EQ(form->geometry(), choose->parentWidget()->rect());

    drawer->popViewController(true);
    // The pop starts from the mirrored position: the returning screen waits one full width to the
    // left and moves to 0 while the form leaves to the right.
    EXPECT_EQ(choose->x(), -width);
    Animator::advanceHeld(0.5);
    EXPECT_LT(choose->x(), 0);
    EXPECT_EQ(choose->x() + width, form->x());
    Animator::finishHeld();
    // Only the remaining screen is examined from here on, since the popped form may be gone once
    // the animation has finished.
    EXPECT_EQ(choose->x(), 0);
    Animator::setMode(Animator::Mode::Immediate);
}

}  // namespace
}  // namespace kuldar::test
