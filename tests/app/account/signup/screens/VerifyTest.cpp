// The verification screen: its two layouts by account type and address, and its sign-in, resend
// and leaving over the real account and content managers and the fake content service.
#include "app/account/AccountManager.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/account/signup/screens/VerifyLayout.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/platform/AttributedLabel.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/UINavigationController.h"
#include "app/foundation/config/WebSites.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/views/SolidButton.h"
#include "tests/app/account/signup/screens/SignUpScreensFixture.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include <QJsonDocument>
#include <QAbstractButton>
#include <QLabel>

namespace kuldar::test {
namespace {

// Starts from a value-initialised WebSites and fills in just the three entries these layouts use.
WebSites sites() {
    WebSites sites{};
    sites.supportEmail = QStringLiteral("help@maker.example");
    sites.parentAccountHelpURL = QStringLiteral("https://help.maker.example/parents");
    sites.emailAllowListURL = QStringLiteral("https://help.maker.example/allow");
    return sites;
}

// Cuts the linked part out of the whole text by its start and length, so a wrong offset shows as a
// wrong word: in "Click here now", start 6 and length 4 give "here". The index must exist, as at()
// does not tolerate one out of range.
QString linkedWord(const VerifyLayout::LinkedText& text, int index = 0) {
    const AttributedLabel::Link& link = text.links.at(index);
    return text.text.mid(link.start, link.length);
}

TEST(VerifyLayoutTest, YoungLearnersAskAParentAndEveryoneElseActivates) {
    // The type is a bare number because the layout takes it that way. The address is optional, and
    // whether it is present changes the introduction.
    struct Row {
        unsigned type;
        std::optional<QString> email;
        QString title;
        QString image;
        QString introStart;
        QString introLink;  // the linked word, empty for none
        bool resendHidden;
        Qt::Alignment alignment;
    };
    const std::optional<QString> email(QStringLiteral("kin@home.example"));
    // The rows pair both kinds of account with and without an address. Types 0 and 1 get the young
    // learner's layout without a resend line; types 2 and 6 get the activation layout with one.
    // Having an address replaces the general introduction with one that says where the email went.
    const Row rows[] = {
        {0, std::nullopt, "Ask Your Parent or Guardian for Help", "parentHelpAsset", "Since you are a young learner", "here", true, Qt::AlignHCenter},
        {1, email, "Ask Your Parent or Guardian for Help", "parentHelpAsset", "We sent an email to your parent at:", "", true, Qt::AlignHCenter},
        {2, email, "You're Almost Done", "graphicAlmostDone", "We sent you an email at:", "", false, Qt::AlignLeft},
        {6, std::nullopt, "You're Almost Done", "graphicAlmostDone", "When you signed up for your account", "", false, Qt::AlignLeft},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.type);
        const VerifyLayout layout = VerifyLayout::forAccount(row.type, row.email, sites());
        EXPECT_EQ(layout.title, row.title);
        EXPECT_EQ(layout.imageName, row.image);
        EXPECT_TRUE(layout.intro.text.startsWith(row.introStart));
        EXPECT_EQ(layout.intro.links.isEmpty(), row.introLink.isEmpty());
        if (!row.introLink.isEmpty()) {
            EXPECT_EQ(linkedWord(layout.intro), row.introLink);
            EXPECT_EQ(layout.intro.links[0].url, QUrl("https://help.maker.example/parents"));
        }
        EXPECT_EQ(layout.resendHidden, row.resendHidden);
        EXPECT_EQ(layout.textAlignment, row.alignment);
        EXPECT_EQ(linkedWord(layout.resend), "Resend email.");
        // This is no web address but a marker that the screen recognises in linkTapped and answers
        // by sending the email again.
        EXPECT_EQ(layout.resend.links[0].url, QUrl("signup-resend-email"));
        // Comparing the two conditions checks both directions: a young learner has this button
        // title, and anyone else has a different one.
        EXPECT_EQ(layout.verifyTitle == "Continue Without an Account", layout.youngLearner);
    }
    // The support address and the allow-list page both come from the configuration; the next
    // expectation but two builds the same layout from an empty one and finds the text without its
    // link.
    const VerifyLayout activation = VerifyLayout::forAccount(4, std::nullopt, sites());
    EXPECT_TRUE(activation.activation.text.contains("make sure help@maker.example is whitelisted, then resend"));
    EXPECT_EQ(linkedWord(activation.activation), "whitelisted");
    EXPECT_EQ(activation.activation.links[0].url, QUrl("https://help.maker.example/allow"));
    EXPECT_TRUE(VerifyLayout::forAccount(4, std::nullopt, WebSites{}).activation.links.isEmpty()) << "no page configured, no link";
}

// Shows the verification screen directly, with the account values that the form would normally
// pass on.
class VerifyTest : public SignUpScreensFixture {
protected:
    VerifyViewController* showVerify(unsigned type, const QString& username, const QString& password) {
        auto* verify = SceneRegistry::shared().instantiateAs<VerifyViewController>("SignUp", "Verify");
        // Accounts, type and credentials are set before the screen is shown, because the layout
        // depends on the type.
        verify->setAccounts(accounts);
        verify->setAccountType(type);
        verify->setUsername(username);
        verify->setPassword(password);
        showInStack(verify);
        return verify;
    }
};

// The screen is given a user name and password here, and still the button must not try to sign in
// with them.
TEST_F(VerifyTest, AYoungLearnerGoesOnWithoutAnAccountAndNothingIsSent) {
    VerifyViewController* verify = showVerify(0, "kid", "kid-pass");
    EXPECT_FALSE(verify->resendEmailLabel()->isVisible());
    EXPECT_EQ(verify->verifyButton()->currentTitle(), "Continue Without an Account");
    test::screenshot(*window, "verify-young-learner");
    // Fetched before the tap, since the verification screen may have left the stack when the
    // result is checked.
    QPointer<UINavigationController> stack = verify->navigationController();
    verify->verifyButtonTapped();
    settle();
    EXPECT_TRUE(service.requests().isEmpty());
    EXPECT_EQ(stack->topViewController()->sceneIdentifier(), "NewMain");
}

// Before activation the sign-in is refused (159) and the screen says so; once activated the same
// tap signs in, loads the user's programs, announces the new user and enters the main screens.
TEST_F(VerifyTest, VerifySignsInOnlyOnceTheAccountIsActive) {
    VerifyViewController* verify = showVerify(2, FakeAccounts::learnerEmail, "ada-password");
    EXPECT_TRUE(verify->resendEmailLabel()->isVisible());
    test::screenshot(*window, "verify-activation");
    QPointer<UINavigationController> stack = verify->navigationController();
    // This reply stands in for the fake account's normal login until the scripts are cleared
    // further down.
    service.script("POST", "/api/v1/login/", FakeReply::serviceError(403, 159, "A parent or guardian must activate this account."));
    verify->verifyButtonTapped();
    EXPECT_EQ(ProgressHud::status(), "Signing in...");
    waitUntil([&] { return !presented().isEmpty(); });
    auto* alert = dynamic_cast<GenericAlertViewController*>(presented()[0]);
    ASSERT_TRUE(alert);
    EXPECT_FALSE(ProgressHud::isVisible());
    test::screenshot(*window, "verify-not-activated");
    // The alert must be closed before the second attempt, so that the screen is back in the state
    // a user would tap from.
    presented()[0]->dismiss(false);
    settle();

    // Taking the refusal away plays the part of the activation. The recorded requests are dropped
    // too, so that the first path checked below is the second login.
    service.clearScripts();
    fakeAccounts.reroute();
    service.clearRequests();
    int announced = 0;
    QObject observer;
    // The observer is added after the refused attempt, so the count covers the successful sign-in
    // alone.
    NotificationCenter::defaultCenter().addObserver(LoginChangedNotification, &observer, [&](const Notification&) { ++announced; });
    verify->verifyButtonTapped();
    waitUntil([&] { return stack->topViewController()->sceneIdentifier() == "NewMain"; });
    ASSERT_GE(paths().size(), 2);
    EXPECT_EQ(paths().first(), "POST /api/v1/login/");
    EXPECT_TRUE(paths().contains("GET /api/v1/programs/"));
    // At least one announcement is required; the exact number is left open.
    EXPECT_GE(announced, 1);
}

TEST_F(VerifyTest, ResendAndLinks) {
    // Must exist before the links are tapped, as it records the addresses handed to the outside.
    InstalledUrlOpener opener;
    VerifyViewController* verify = showVerify(6, "teach", "pw");
    verify->linkTapped(QUrl(VerifyLayout::resendLink));
    EXPECT_EQ(ProgressHud::status(), "Sending email...");
    // Waits for the status to change, not for the success text, so a failed resend shows up in the
    // expectations below and does not use up the time limit.
    waitUntil([&] { return ProgressHud::status() != "Sending email..."; });
    // Type 6 has a user name, and the name alone identifies the account in the request body.
    EXPECT_EQ(paths(), QStringList{"POST /api/v1/resend_activation/"});
    EXPECT_EQ(QJsonDocument::fromJson(service.requests()[0].body).object().value("username").toString(), "teach");
    EXPECT_EQ(ProgressHud::status(), "Email sent!");

    verify->linkTapped(QUrl("https://help.maker.example/allow"));
    // A file address has to be dropped without a trace. The list below is compared as a whole, so
    // opening it would make two entries and fail.
    verify->linkTapped(QUrl("file:///etc/passwd"));
    EXPECT_EQ(opener.opened, QList<QUrl>{QUrl("https://help.maker.example/allow")}) << "only web pages open outside";
}

// A click beside the drawer closes it at once near the start of the flow; deeper in a sheet asks
// first, in the activation wording on the verification screen, and only "Discard Changes" closes.
TEST_F(VerifyTest, TheDrawerClosesAtOnceNearItsStartAndAsksDeeperIn) {
    // The drawer is presented over this plain root, so the list of presented controllers is empty
    // exactly when the drawer has closed.
    auto* home = new ViewController;
    window->setRootViewController(home);
    window->show();
    // Builds a new drawer for each part of the test, since the first one is dismissed before the
    // second is needed.
    auto presentDrawer = [&] {
        auto* drawer = qobject_cast<SignUpDrawerNavigationController*>(SceneRegistry::shared().instantiateInitial("SignUp"));
        qobject_cast<SignUpViewController*>(drawer->topViewController())->setAccounts(accounts);
        home->present(drawer, false);
        settle();
        return drawer;
    };
    SignUpDrawerNavigationController* drawer = presentDrawer();
    EXPECT_EQ(drawer->discardMessage(), "Are you sure you want to discard your changes?");
    drawer->dismissRequested();
    settle();
    EXPECT_TRUE(presented().isEmpty()) << "one screen: closed without a question";

    drawer = presentDrawer();
    // With the account-type screen at the bottom, these two pushes make a stack of three with the
    // verification screen on top.
    drawer->pushViewController(SceneRegistry::shared().instantiate("SignUp", "SignUpForm"), false);
    drawer->pushViewController(SceneRegistry::shared().instantiate("SignUp", "Verify"), false);
    settle();
    drawer->dismissRequested();
    settle();
    // The drawer is still there and the question lies over it, which makes two; the sheet is the
    // last one.
    ASSERT_EQ(presented().size(), 2);
    auto* sheet = dynamic_cast<UIAlertController*>(presented().last());
    ASSERT_TRUE(sheet);
    // The wording depends on the screen on top: the fresh drawer above gives the general text
    // about changes, and the verification screen gives this one.
    EXPECT_EQ(sheet->message(), "Your account needs to be activated in order to continue. Dismiss anyway?");
    ASSERT_EQ(sheet->actions().size(), 2);
    EXPECT_EQ(sheet->actions()[0]->title(), "Discard Changes");
    EXPECT_EQ(sheet->actions()[1]->title(), "Cancel");
    // Clicks the button that belongs to the action, so the sheet closes and runs its handler as it
    // would for a user.
    sheet->buttonForAction(sheet->actions()[0].get())->click();
    settle();
    EXPECT_TRUE(presented().isEmpty()) << "the drawer closes with its sheet";
}

}  // namespace
}  // namespace kuldar::test
