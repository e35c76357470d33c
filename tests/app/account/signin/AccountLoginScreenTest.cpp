// The sign-in screen over the real account, content and activity managers and the fake content
// service: the password path, its failures and the content reload after it; the OAuth outcomes
// with the managers' answers played to the screen.
#include "app/account/oauth/GoogleSignInClient.h"
#include "app/account/oauth/GoogleSignInManager.h"
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signin/AccountLoginViewController.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpScenes.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/account/signup/screens/VerifyViewController.h"
#include "app/account/signin/SignInScenes.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/Animator.h"
#include "app/foundation/config/ConfigManager.h"
#include "app/foundation/core/AppConfigManager.h"
#include "app/foundation/core/AppConfigType.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/ui/popups/base/PopupScenes.h"

#include <QPushButton>
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/platform/UIAlertController.h"
#include "tests/app/content/ActivityManagerFixture.h"
#include "tests/support/content/FakeAccounts.h"
#include "tests/support/RecordingUrlOpener.h"

#include "app/platform/NotificationCenter.h"
#include "app/ui/kit/controller/KeyboardShift.h"
#include "tests/support/Screenshot.h"

#include <QInputMethodQueryEvent>
#include <QSignalSpy>
#include <QTest>

namespace kuldar::test {
namespace {

// Gives each test a sign-in screen at the root of a navigation controller, in a shown window, with
// an empty request log. Tests press the screen's own methods, wait for the replies, and read the
// segues, the presented controllers and the requests sent.
class AccountLoginScreenTest : public ActivityManagerFixture {
protected:
    void SetUp() override {
        ActivityManagerFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        // These settings are shared by the process and one test switches options off, so every
        // test begins from the defaults.
        AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        // The manager keeps using this object, so TearDown sets it back to null while the object
        // still exists.
        accounts.setRequests(requests.get());
        SignInScenes::registerScenes(SceneRegistry::shared());
        SignUpScenes::registerScenes(SceneRegistry::shared());
        PopupScenes::registerScenes(SceneRegistry::shared());
        // Comes after the registrations above, because the screen is made from its registered
        // scene. The later steps of a sign-in find their scenes in the same registry.
        screen = SceneRegistry::shared().instantiateAs<AccountLoginViewController>(SignInScenes::storyboard, SignInScenes::accountLoginScene);
        screen->setAccounts(accounts);
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(new NavigationController(screen));
        window->show();
        settle();
        // Requests made while the screen came up are dropped. Several tests assert that the log is
        // empty and mean the user's actions only.
        service.clearRequests();
    }
    void TearDown() override {
        ProgressHud::dismiss();
        // The screens go while the account manager and its requests are still whole, and the loop
        // then runs what they left posted.
        window.reset();
        settle();
        accounts.setRequests(nullptr);
        ActivityManagerFixture::TearDown();
    }
    void settle() {
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            queue.runUntilIdle();
        }
    }
    // Returns as soon as Enter is pressed. The reply comes later, so the caller has to wait for a
    // sign of it.
    void signInWith(const QString& userName, const QString& password) {
        screen->userNameTextField()->setText(userName);
        screen->passwordTextField()->setText(password);
        screen->pressedEnter();
    }
    // The condition is looked at after each run of the queue, and a few more turns follow so that
    // late steps are done too. Reaching the limit is not reported here, so tests assert the state
    // afterwards.
    void waitUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
        settle();
    }
    // Entries look like "POST /api/v1/login/", in the order sent. Tests use both the text, by
    // filtering, and the position, to compare what came first.
    QStringList paths() const {
        QStringList found;
        for (const RecordedRequest& request : service.requests()) found << request.method + " " + request.path;
        return found;
    }
    QList<ViewController*> presented() const { return window->presentations().presentedControllers(); }

    FakeAccounts fakeAccounts{service};
    std::unique_ptr<ServerAccountRequests> requests;
    InstalledUrlOpener urls;
    // A guarded pointer: it turns null when the screen is destroyed, as may happen once a test
    // replaces the navigation stack.
    QPointer<AccountLoginViewController> screen;
    std::unique_ptr<Window> window;
};

// Covers the whole good path, from the typed name with blanks around it to the two reloads behind
// the main screens.
TEST_F(AccountLoginScreenTest, APasswordSignInGoesToTheMainScreensThenReloadsProgramsThenChallenges) {
    QSignalSpy segues(screen.data(), &AccountLoginViewController::performedSegue);
    const FakeAccounts::Account& ada = fakeAccounts.account(FakeAccounts::learnerEmail);
    signInWith(" \t" + ada.email + " ", ada.password);
    // Read at once, before the loop turns and the reply can change the text.
    EXPECT_EQ(ProgressHud::status(), "Signing in...");
    // The challenges are requested last, so by then the login and the programs are in the log as
    // well.
    waitUntil([&] { return paths().filter("/challenges/").size() > 0; });
    ASSERT_TRUE(accounts.isLoggedIn());
    ASSERT_GE(segues.size(), 1);
    EXPECT_EQ(segues.at(0).at(0).toString(), "accountMain");
    const QStringList sent = paths();
    // A regular expression has to match a whole entry here, hence the ".*" at the end for whatever
    // follows the path.
    const qsizetype programs = sent.indexOf(QRegularExpression("GET /api/v1/programs/.*"));
    const qsizetype challenges = sent.indexOf(QRegularExpression("GET /api/v1/challenges/.*"));
    ASSERT_GE(programs, 0) << qPrintable(sent.join(", "));
    // Also fails when no challenges request was sent, since its index is then -1 and the programs
    // index is at least 0.
    EXPECT_GT(challenges, programs) << qPrintable(sent.join(", "));
    const QStringList logins = sent.filter("POST /api/v1/login/");
    ASSERT_EQ(logins.size(), 1);
    for (const RecordedRequest& request : service.requests()) {
        if (request.path == "/api/v1/login/") {
            // The quotes are part of the comparison: an address sent with its blanks would not
            // stand directly between them.
            EXPECT_TRUE(request.body.contains("\"" + ada.email.toUtf8() + "\""));
        }
    }
}

TEST_F(AccountLoginScreenTest, AReloadThatFailsAfterTheSignInIsShownAndTheUserStaysSignedIn) {
    // Only the programs fail. The login is answered as usual, so the error comes when the user is
    // already in.
    service.script("GET", "/api/v1/programs/", FakeReply::serviceError(500, 7, "The programs are away."));
    const FakeAccounts::Account& ada = fakeAccounts.account(FakeAccounts::learnerEmail);
    signInWith(ada.email, ada.password);
    // Visibility alone would be met by the "Signing in..." text, so the wait asks for the error
    // display.
    waitUntil([&] { return ProgressHud::isVisible() && ProgressHud::display() == HudDisplay::Error; });
    EXPECT_TRUE(accounts.isLoggedIn());
    // The challenges are fetched only after the programs have come, so the failure must end the
    // reload there.
    EXPECT_TRUE(paths().filter("/challenges/").isEmpty());
}

TEST_F(AccountLoginScreenTest, FailuresGoToTheVerificationOrTheGenericAlertAndNobodyStaysSignedIn) {
    QSignalSpy segues(screen.data(), &AccountLoginViewController::performedSegue);
    const FakeAccounts::Account& ada = fakeAccounts.account(FakeAccounts::learnerEmail);
    // No script is needed, because the fake accounts refuse a wrong password themselves. This is
    // the general failure, which presents an alert and performs no segue.
    signInWith(ada.email, "wrong");
    waitUntil([&] { return !presented().isEmpty(); });
    ASSERT_EQ(presented().size(), 1);
    EXPECT_NE(dynamic_cast<GenericAlertViewController*>(presented()[0]), nullptr);
    EXPECT_FALSE(accounts.isLoggedIn());
    EXPECT_TRUE(segues.isEmpty());
    // The alert may still be moving in. Its transition is ended first so that the dismissal acts
    // on a settled presentation.
    window->presentations().finishRunningTransition();
    presented()[0]->dismiss(false);
    settle();

    // Two service codes mean that the account is not active, and both lead to the same segue. They
    // differ in the account type handed on: 0 for 159 and 6 for 63.
    for (int code : {159, 63}) {
        service.script("POST", "/api/v1/login/", FakeReply::serviceError(400, code, "Not active yet."));
        signInWith(ada.email, ada.password);
        waitUntil([&] { return !segues.isEmpty(); });
        ASSERT_EQ(segues.size(), 1) << code;
        // Taking the segue out empties the spy. Otherwise the wait of the second code would be met
        // by the first one's segue.
        EXPECT_EQ(segues.takeFirst().at(0).toString(), "accountNotActivated");
        EXPECT_FALSE(accounts.isLoggedIn());
        // The verification screen signs in with what was typed; 159 is a young learner's.
        auto* verify = qobject_cast<VerifyViewController*>(screen->navigationController()->topViewController());
        ASSERT_TRUE(verify) << code;
        EXPECT_EQ(verify->accountType(), code == 159 ? 0u : 6u);
        EXPECT_EQ(verify->username(), ada.email);
        EXPECT_EQ(verify->password(), ada.password);
        // Back to the sign-in screen, so that the second code starts from the same stack as the
        // first.
        screen->navigationController()->popToRootViewController(false);
        settle();
    }
}

// An account not active yet goes to the verification screen; once the service has activated it,
// Verify signs in there and the stack keeps the sign-in screen under the main screens.
TEST_F(AccountLoginScreenTest, AnInactiveAccountSignsInFromTheVerificationOnceActivated) {
    const FakeAccounts::Account& grace = fakeAccounts.account(FakeAccounts::teacherEmail);
    service.script("POST", "/api/v1/login/", FakeReply::serviceError(400, 63, "Not active yet."));
    signInWith(grace.email, grace.password);
    // Kept in a variable because the rest of the test follows this one stack while the screens on
    // it change.
    UINavigationController* stack = screen->navigationController();
    waitUntil([&] { return qobject_cast<VerifyViewController*>(stack->topViewController()) != nullptr; });
    auto* verify = qobject_cast<VerifyViewController*>(stack->topViewController());
    // The verification screen signs in on its own, so it gets the test's account manager before
    // its button is tapped.
    verify->setAccounts(accounts);
    // From here the login is answered by the fake accounts again, which is how the activation is
    // played. With the script in place, Verify could be refused once more.
    service.clearScripts();
    fakeAccounts.reroute();
    verify->verifyButtonTapped();
    waitUntil([&] { return stack->topViewController()->sceneIdentifier() == "NewMain"; });
    EXPECT_TRUE(accounts.isLoggedIn());
    // Two controllers, not three: the main screen takes the place of the verification, so going
    // back leads to the sign-in.
    ASSERT_EQ(stack->viewControllers().size(), 2);
    EXPECT_EQ(stack->viewControllers().first(), screen.data());
}

TEST_F(AccountLoginScreenTest, EachButtonAsksItsManagedOptionFirst) {
    QSignalSpy segues(screen.data(), &AccountLoginViewController::performedSegue);
    const FakeAccounts::Account& ada = fakeAccounts.account(FakeAccounts::learnerEmail);
    // Both fields are filled in, so a sign-in that does not go is held back by its option and not
    // by a missing field.
    screen->userNameTextField()->setText(ada.email);
    screen->passwordTextField()->setText(ada.password);
    const std::pair<AppConfigType, std::function<void()>> buttons[] = {
        {AppConfigType::StandardAccountSignIn, [&] { screen->pressedEnter(); }},
        {AppConfigType::AccountCreation, [&] { screen->pressedCreateAccount(); }},
        {AppConfigType::GoogleSignIn, [&] { screen->pressedGoogleSignIn(); }},
        {AppConfigType::CleverSignIn, [&] { screen->pressedCleverSignIn(); }},
        {AppConfigType::AppleSignIn, [&] { screen->pressedAppleSignIn(); }},
    };
    for (const auto& [option, press] : buttons) {
        // Starts from the defaults in each turn, so exactly one option is off and the popup can be
        // put down to it.
        AppConfigManager::Settings settings = AppConfigManager::defaultSettings();
        settings.insert(rawValue(option), false);
        AppConfigManager::shared().setSettings(settings);
        // Removes the popup of the turn before, which would otherwise satisfy the check below even
        // if this button showed none.
        screen->popup().setPopup(nullptr);
        press();
        settle();
        EXPECT_NE(screen->popup().popup(), nullptr) << qPrintable(rawValue(option));
        // Besides showing the popup, the press must have had no effect: no request, no opened
        // page, no segue and no new screen.
        EXPECT_TRUE(service.requests().isEmpty()) << qPrintable(rawValue(option));
        EXPECT_TRUE(urls.opened.isEmpty()) << qPrintable(rawValue(option));
        EXPECT_TRUE(segues.isEmpty()) << qPrintable(rawValue(option));
        EXPECT_EQ(screen->navigationController()->viewControllers().size(), 1);
    }
    // The counterpart: with the option on again the same button performs its segue, so the silence
    // above was due to the setting.
    AppConfigManager::shared().setSettings(AppConfigManager::defaultSettings());
    screen->pressedCreateAccount();
    ASSERT_EQ(segues.size(), 1);
    EXPECT_EQ(segues.takeFirst().at(0).toString(), "signUpSegue");
}

// The page is opened through the recording opener, so the test sees the address and no browser
// starts. The address comes from the configuration, which must hold one here, as the optional is
// dereferenced.
TEST_F(AccountLoginScreenTest, ForgotPasswordOpensTheResetPageOutside) {
    screen->pressedForgotPassword();
    ASSERT_EQ(urls.opened.size(), 1);
    EXPECT_EQ(urls.opened[0], QUrl(*ConfigManager::sharedInstance().forgotPasswordURLString()));
}

TEST_F(AccountLoginScreenTest, TheDefaultTypeOffersNoCleverAndNoAppleOnThisPlatform) {
    // Visibility is asked relative to the screen. This tells whether the layout hides the button,
    // whatever the state of the window around it.
    EXPECT_FALSE(screen->cleverSignInButton()->isVisibleTo(screen));
    EXPECT_TRUE(screen->createAccountButton()->isVisibleTo(screen));
    EXPECT_FALSE(screen->layout().apple);
    auto* student = new AccountLoginViewController;
    // The type is set before the screen is pushed, so the layout is made for it from the start.
    student->setLoginType(NavSectionLoginType::Student);
    screen->navigationController()->pushViewController(student, false);
    settle();
    EXPECT_TRUE(student->cleverSignInButton()->isVisibleTo(student));
    EXPECT_FALSE(student->forgotPasswordButton()->isVisibleTo(student));
    EXPECT_FALSE(student->createAccountButton()->isVisibleTo(student));
}

// The Google button stands only where the installation's configuration names a Google client.
TEST_F(AccountLoginScreenTest, TheGoogleButtonShowsOnlyWithAGoogleClient) {
    // The configuration is shared by the process. It is kept here and put back at the end,
    // followed by another configure call so that the Google manager follows it.
    const std::optional<ConfigModel> saved = ConfigManager::sharedInstance().configModel();
    GoogleSignInManager& google = GoogleSignInManager::sharedInstance();
    UINavigationController* stack = screen->navigationController();
    for (const QString& clientID : {QString(), QStringLiteral("client-7.apps.example")}) {
        ConfigModel model = saved.value_or(ConfigModel{});
        model.googleClientID = clientID;
        ConfigManager::sharedInstance().setConfigModel(model);
        // Called after each change of the configuration, and before the screen is made, so that
        // the new screen finds the manager in the matching state.
        google.configureGoogleSignIn();
        auto* shown = new AccountLoginViewController;
        // Replaces the whole stack, the fixture's own screen included, so from here the test works
        // only with the stack and the screen it has just made.
        stack->setViewControllers({shown}, false);
        settle();
        // The empty client must give a hidden button and the named one a visible button.
        EXPECT_EQ(shown->googleSignInButton()->isVisibleTo(shown), !clientID.isEmpty()) << qPrintable(clientID);
    }
    ConfigManager::sharedInstance().setConfigModel(saved);
    google.configureGoogleSignIn();
}

TEST_F(AccountLoginScreenTest, MissingFieldsAreRefusedWithoutARequest) {
    // Three spaces are trimmed to nothing, so the user name counts as missing although something
    // was typed.
    signInWith("   ", "secret");
    settle();
    ASSERT_EQ(presented().size(), 1);
    // A missing field brings the plain platform alert, not the GenericAlertViewController used
    // when the service refuses a sign-in.
    EXPECT_NE(dynamic_cast<UIAlertController*>(presented()[0]), nullptr);
    EXPECT_TRUE(service.requests().isEmpty());
}

TEST_F(AccountLoginScreenTest, OAuthOutcomes) {
    QSignalSpy segues(screen.data(), &AccountLoginViewController::performedSegue);
    // A cancelled Google page shows nothing; another failure the generic alert.
    screen->didFailGoogleSignInWithError(Error(GoogleSignInClient::errorDomain, GoogleSignInClient::Canceled));
    settle();
    EXPECT_TRUE(presented().isEmpty());
    screen->didFailGoogleSignInWithError(Error(GoogleSignInClient::errorDomain, GoogleSignInClient::Unknown, "No."));
    settle();
    ASSERT_EQ(presented().size(), 1);
    window->presentations().finishRunningTransition();
    presented()[0]->dismiss(false);
    settle();

    // An identity without an account goes to the sign-up.
    service.script("POST", "/api/v1/oauth/login/", FakeReply::serviceError(400, 1103, "No account."));
    // Plays the Google manager's answer directly to the screen. The login that follows is a real
    // request, which the script above refuses with code 1103.
    screen->didSignInWithUserInfo(OAuthSignInUserInfo("google", "id-token", "ada@school.test", {}, "Ada", "Lovelace"));
    waitUntil([&] { return !segues.isEmpty(); });
    EXPECT_EQ(segues.takeFirst().at(0).toString(), "signUpSegue");
    settle();
    // The sign-up is presented over the screen in a drawer, not pushed on its stack, so it is
    // found among the presented controllers.
    ASSERT_EQ(presented().size(), 1);
    auto* drawer = qobject_cast<SignUpDrawerNavigationController*>(presented()[0]);
    ASSERT_TRUE(drawer);
    auto* accountType = qobject_cast<SignUpViewController*>(drawer->topViewController());
    ASSERT_TRUE(accountType);
    // The identity must travel from the failed login to the first sign-up screen, or the user
    // would have to go through Google again. Its token is compared to show that it is the same
    // one.
    ASSERT_TRUE(accountType->oAuthUserInfo().has_value()) << "the sign-up goes on with the identity";
    EXPECT_EQ(accountType->oAuthUserInfo()->token, "id-token");
    EXPECT_EQ(accountType->formAccountType(), 5u);
    // The drawer has to be gone before the next case, whose terms screen is looked for on the
    // navigation stack.
    window->presentations().finishRunningTransition();
    drawer->dismiss(false);
    settle();

    // An account whose terms wait goes to the terms, and nothing is reloaded.
    service.clearScripts();
    fakeAccounts.reroute();
    // The login succeeds with a token but says that the terms are not accepted. That flag sends
    // the user to the terms screen.
    service.script("POST", "/api/v1/oauth/login/",
                   FakeReply::json(QJsonObject{{"token", FakeAccounts::tokenFor(FakeAccounts::learnerEmail)}, {"privacy_accepted", false}}));
    // A scripted login passes by the fake accounts, so they are told of its token here. Without
    // this, later requests that carry it would belong to nobody they know.
    fakeAccounts.acceptToken(FakeAccounts::tokenFor(FakeAccounts::learnerEmail), FakeAccounts::learnerEmail);
    // The last check of this test must see only what this sign-in sends.
    service.clearRequests();
    screen->didSignInWithUserInfo(OAuthSignInUserInfo("google", "id-token", {}, {}, {}, {}));
    waitUntil([&] { return !segues.isEmpty(); });
    EXPECT_EQ(segues.takeFirst().at(0).toString(), "ssoTermsSegue");
    auto* terms = qobject_cast<SignUpTableViewController*>(screen->navigationController()->topViewController());
    ASSERT_TRUE(terms);
    EXPECT_EQ(terms->accountType(), SignUpAccountTypeAcceptTerms);
    EXPECT_TRUE(paths().filter("/remixes/").isEmpty());
}

// Return moves from the user name to the password and signs in from there; an on-screen keyboard
// labels the key "Next", then "Go".
TEST_F(AccountLoginScreenTest, ReturnMovesOnThenSignsIn) {
    // The first pair names its type because the two getters return different field classes, and
    // the elements of a braced list must all have one type. TextField is the base that both fit.
    for (auto [field, expected] : {std::pair<TextField*, Qt::EnterKeyType>{screen->userNameTextField(), Qt::EnterKeyNext}, std::pair{screen->passwordTextField(), Qt::EnterKeyGo}}) {
        // Asks for two properties in one event: the key's label, which the screen decides, and an
        // ordinary one, which must still be answered by the field itself.
        QInputMethodQueryEvent query(Qt::ImEnterKeyType | Qt::ImEnabled);
        QCoreApplication::sendEvent(field, &query);
        EXPECT_EQ(query.value(Qt::ImEnterKeyType).toInt(), int(expected));
        EXPECT_TRUE(query.value(Qt::ImEnabled).toBool()) << "the field's own answers stay";
    }
    const FakeAccounts::Account& ada = fakeAccounts.account(FakeAccounts::learnerEmail);
    // Focus is given only inside the active window, and the rest of the test depends on hasFocus.
    window->activateWindow();
    screen->userNameTextField()->setFocus();
    QTest::keyClicks(screen->userNameTextField(), ada.email);
    QTest::keyClick(screen->userNameTextField(), Qt::Key_Return);
    EXPECT_TRUE(screen->passwordTextField()->hasFocus());
    EXPECT_EQ(screen->activeTextField(), screen->passwordTextField());
    EXPECT_TRUE(service.requests().isEmpty()) << "the user name alone sends nothing";
    QTest::keyClicks(screen->passwordTextField(), ada.password);
    QTest::keyClick(screen->passwordTextField(), Qt::Key_Return);
    // Return in the password field also gives up the focus. On a touch device this is what lets
    // the on-screen keyboard go.
    EXPECT_FALSE(screen->passwordTextField()->hasFocus());
    waitUntil([&] { return accounts.isLoggedIn(); });
    // One request for one Return: neither the step from the user name nor the loss of focus may
    // send another.
    EXPECT_EQ(paths().filter("POST /api/v1/login/").size(), 1);
}

// The user name clears with the tinted cross while it is being edited.
TEST_F(AccountLoginScreenTest, TheUserNameClearsWithTheTintedButtonWhileEditing) {
    TintClearTextField* field = screen->userNameTextField();
    window->activateWindow();
    field->setFocus();
    QTest::keyClicks(field, QStringLiteral("ada"));
    // The button is placed and shown by the layout, so a pending layout is run now instead of
    // waiting for the event loop.
    field->layoutIfNeeded();
    ASSERT_TRUE(field->clearButton()->isVisible());
    EXPECT_EQ(field->clearButton()->tintColor(), field->tintColor()) << "the field's tint, not a plain field's grey";
    field->clearButton()->click();
    EXPECT_TRUE(field->text().isEmpty());
    screen->passwordTextField()->setFocus();
    // The text is set again so that the button has something to clear. It is then hidden because
    // the focus is elsewhere, not because the field is empty.
    field->setText(QStringLiteral("ada"));
    field->layoutIfNeeded();
    EXPECT_FALSE(field->clearButton()->isVisible()) << "not while another field is edited";
}

// While the screen shows, an on-screen keyboard moves it up to the field being edited.
TEST_F(AccountLoginScreenTest, TheKeyboardMovesTheScreenOnlyWhileItShows) {
    window->activateWindow();
    screen->passwordTextField()->setFocus();
    ViewController* root = window->rootViewController();
    // The keyboard's frame starts at y 100 and is 668 high, so it reaches 768, the bottom of the
    // window, and leaves only the top 100 free. The password field must move up to stay in view,
    // which gives the root a negative y.
    const QVariantMap keyboard{{KeyboardShift::keyboardFrameEndUserInfoKey, QRectF(0, 100, 1024, 668)}};
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillShowNotification, nullptr, keyboard);
    settle();
    EXPECT_LT(root->y(), 0);
    // Hiding must bring the root back to exactly 0, or repeated shows would push the screen
    // further each time.
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillHideNotification);
    settle();
    EXPECT_EQ(root->y(), 0);
    // Another screen now covers the sign-in, which must therefore ignore the same notification
    // that moved it before.
    screen->navigationController()->pushViewController(new ViewController, false);
    settle();
    NotificationCenter::defaultCenter().post(KeyboardShift::keyboardWillShowNotification, nullptr, keyboard);
    settle();
    EXPECT_EQ(root->y(), 0);
}

TEST_F(AccountLoginScreenTest, EachLoginTypeOnScreen) {
    const std::pair<NavSectionLoginType, const char*> types[] = {
        {NavSectionLoginType::Default, "default"}, {NavSectionLoginType::Teacher, "teacher"}, {NavSectionLoginType::Parent, "parent"},
        {NavSectionLoginType::Student, "student"}, {NavSectionLoginType::ClassCode, "classcode"}};
    UINavigationController* stack = screen->navigationController();
    for (const auto& [type, name] : types) {
        auto* typed = new AccountLoginViewController;
        typed->setLoginType(type);
        // Each type gets a new screen as the only one on the stack, so nothing of the previous
        // type is in the picture.
        stack->setViewControllers({typed}, false);
        settle();
        const QImage shot = test::screenshot(*window, QStringLiteral("signin-%1").arg(name));
        EXPECT_EQ(typed->cleverSignInButton()->isVisibleTo(typed), type != NavSectionLoginType::Default) << name;
        // The button's point is mapped to window coordinates, as the picture shows the window. It
        // lies 60 to the left of the centre, so the button must stay wider than 120 for the sample
        // to fall on it.
        const QPoint inSignIn = typed->signInButton()->mapTo(window.get(), typed->signInButton()->rect().center() - QPoint(60, 0));
        // Checks a drawn pixel and not a property, so a button that has the right colour but is
        // covered or not painted fails as well.
        EXPECT_TRUE(test::colorNear(test::pixel(shot, inSignIn), TrovColor::quevBlue().toQColor())) << name;
    }
}

}  // namespace
}  // namespace kuldar::test
