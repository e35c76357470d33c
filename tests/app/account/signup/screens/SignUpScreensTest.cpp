// The sign-up screens over the real account and content managers and the fake content service:
// the form screen's submit flow by account type, its alerts and failures, the account-type
// screen's choices and the drawer's discard question.
#include "app/account/oauth/OAuthSignInUserInfo.h"
#include "app/account/signup/CheckboxTableViewCell.h"
#include "app/account/signup/SignUpCellLayouts.h"
#include "app/account/signup/SignUpDataSource.h"
#include "app/account/signup/screens/SignUpDrawerNavigationController.h"
#include "app/account/signup/screens/SignUpScenes.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/account/signup/screens/SignUpViewController.h"
#include "app/content/remote/ServerAccountRequests.h"
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UIAlertController.h"
#include "app/platform/Window.h"
#include "app/shell/screens/NavigationController.h"
#include "app/shell/ui/GenericAlertViewController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "tests/app/content/ActivityManagerFixture.h"
#include "tests/support/Screenshot.h"
#include "tests/support/content/FakeAccounts.h"

#include <QJsonDocument>
#include <QSignalSpy>
#include <QTest>

namespace kuldar::test {
namespace {

class SignUpScreensTest : public ActivityManagerFixture {
protected:
    void SetUp() override {
        ActivityManagerFixture::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        ResourceBundleLoader::loadNative({QStringLiteral("en")});
        KitCellLayouts::registerAll();
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        accounts.setRequests(requests.get());
        SignUpScenes::registerScenes(SceneRegistry::shared());
        PopupScenes::registerScenes(SceneRegistry::shared());
        window = std::make_unique<Window>();
        window->resize(1024, 900);
        window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    }
    void TearDown() override {
        ProgressHud::dismiss();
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
    void waitUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
        settle();
    }
    SignUpTableViewController* showForm(SignUpAccountType type, std::optional<OAuthSignInUserInfo> oAuth = std::nullopt) {
        auto* form = SceneRegistry::shared().instantiateAs<SignUpTableViewController>("SignUp", "SignUpForm");
        form->setAccounts(accounts);
        form->setAccountType(type);
        form->setOAuthUserInfo(std::move(oAuth));
        form->setLearnerBirthdate(QDate(2012, 12, 30));
        window->setRootViewController(new NavigationController(form));
        window->show();
        settle();
        service.clearRequests();
        return form;
    }
    static void type(SignUpTableViewController& screen, int tag, const QString& text) {
        auto* model = qobject_cast<SignUpDataSource*>(screen.dataSourceDelegate());
        TextField* field = model ? model->textFields().value(tag) : nullptr;
        if (!field) return ADD_FAILURE() << "no field " << tag;
        field->clear();
        QTest::keyClicks(field, text);
    }
    QStringList paths() const {
        QStringList found;
        for (const RecordedRequest& request : service.requests()) found << request.method + " " + request.path;
        return found;
    }
    QList<ViewController*> presented() const { return window->presentations().presentedControllers(); }

    FakeAccounts fakeAccounts{service};
    std::unique_ptr<ServerAccountRequests> requests;
    std::unique_ptr<Window> window;
};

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
    for (int row = 0; row < 3; ++row)
        qobject_cast<CheckboxTableViewCell*>(screen->tableView()->cellForRowAtIndexPath({3, row}))->checkBoxButton()->click();
    test::screenshot(*window, "sign-up-parent-form");
    model->didTapAtSubmitButton();
    EXPECT_EQ(ProgressHud::status(), "Creating Account...");
    waitUntil([&] { return !segues.isEmpty() || !presented().isEmpty(); });
    ASSERT_EQ(segues.size(), 1);
    EXPECT_EQ(paths(), QStringList{"POST /api/v1/registration/"});
    const QJsonObject body = QJsonDocument::fromJson(service.requests().first().body).object();
    EXPECT_EQ(body.value("screen_name").toString(), "patl");
    EXPECT_EQ(body.value("signature").toString(), "P. L.");
    EXPECT_EQ(segues.first().first().toString(), "signUpActivation");
    EXPECT_EQ(screen->username(), "patl");
    EXPECT_EQ(screen->password(), "home-pass");
}

TEST_F(SignUpScreensTest, ValidationErrorsAndRefusalsAreShownAndTheValuesStay) {
    SignUpTableViewController* screen = showForm(SignUpAccountTypeLearner);
    auto* model = qobject_cast<SignUpDataSource*>(screen->dataSourceDelegate());
    model->didTapAtSubmitButton();
    settle();
    ASSERT_EQ(presented().size(), 1);
    EXPECT_TRUE(dynamic_cast<GenericAlertViewController*>(presented()[0]));
    EXPECT_TRUE(service.requests().isEmpty()) << "validation never reaches the service";
    presented()[0]->dismiss(false);
    settle();

    service.script("POST", "/api/v1/registration/student/vpc/", FakeReply::serviceError(400, 33, "Email Taken"));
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
    choose->setAccounts(accounts);
    window->setRootViewController(drawer);
    window->show();
    settle();
    test::screenshot(*window, "sign-up-account-type");
    choose->educatorTapped();
    settle();
    auto* form = qobject_cast<SignUpTableViewController*>(drawer->topViewController());
    ASSERT_TRUE(form);
    EXPECT_EQ(form->accountType(), SignUpAccountTypeEducator);
    EXPECT_EQ(choose->formAccountType(), 6u);
    choose->setOAuthUserInfo(OAuthSignInUserInfo("google", "t", std::nullopt, std::nullopt, std::nullopt, std::nullopt));
    EXPECT_EQ(choose->formAccountType(), 7u);
    EXPECT_EQ(drawer->discardMessage(), "Are you sure you want to discard your changes?");
}

}  // namespace
}  // namespace kuldar::test
