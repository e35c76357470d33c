/*
 * Sets up and tears down the surroundings of a sign-up screen test and supplies the steps such
 * tests share. SetUp adds account requests, registered scenes and a window to the content fixture.
 * A test then shows a screen with showForm or showInStack, drives it, and waits with settle or
 * waitUntil, which pump the Qt event loop and the fixture's queue by hand. What was sent is read
 * back through paths, which counts from the moment the screen was shown, because showInStack drops
 * earlier requests.
 */
#include "tests/app/account/signup/screens/SignUpScreensFixture.h"

#include "app/account/signup/SignUpDataSource.h"
#include "app/account/signup/screens/SignUpScenes.h"
#include "app/account/signup/screens/SignUpTableViewController.h"
#include "app/platform/Animator.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/SceneRegistry.h"
#include "app/account/signup/screens/SignUpNavigationController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/cells/KitCellLayouts.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/TextField.h"
#include "app/ui/popups/base/PopupScenes.h"

#include <QTest>

namespace kuldar::test {

void SignUpScreensFixture::SetUp() {
    ActivityManagerFixture::SetUp();
    Animator::setMode(Animator::Mode::Immediate);
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    KitCellLayouts::registerAll();
    // The base set-up must have run by now, since server and config are dereferenced here. The
    // fixture owns the requests object and accounts is handed a bare pointer to it, which TearDown
    // takes back.
    requests = std::make_unique<ServerAccountRequests>(*server, *config);
    accounts.setRequests(requests.get());
    SignUpScenes::registerScenes(SceneRegistry::shared());
    PopupScenes::registerScenes(SceneRegistry::shared());
    window = std::make_unique<Window>();
    window->resize(1024, 900);
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
}

void SignUpScreensFixture::TearDown() {
    ProgressHud::dismiss();
    // The window goes before the draining, so work its screens leave behind runs while the
    // requests object is still attached to accounts.
    window.reset();
    settle();
    // A test that switched to held animations may have returned early on a failed assertion, so
    // the mode is put back here as well.
    Animator::setMode(Animator::Mode::Immediate);
    accounts.setRequests(nullptr);
    ActivityManagerFixture::TearDown();
}

void SignUpScreensFixture::settle() {
    // Handling events can queue work, and that work can post new events, so the two alternate.
    // Twenty turns are a fixed bound and no proof that nothing is left; use waitUntil for an
    // outcome that may take longer.
    for (int turn = 0; turn < 20; ++turn) {
        QCoreApplication::processEvents();
        queue.runUntilIdle();
    }
}

void SignUpScreensFixture::waitUntil(const std::function<bool()>& done) {
    spinUntil([&] {
        queue.runUntilIdle();
        return done();
    });
    settle();
}

void SignUpScreensFixture::showInStack(ViewController* root) {
    window->setRootViewController(new SignUpNavigationController(root));
    window->show();
    settle();
    service.clearRequests();
}

SignUpTableViewController* SignUpScreensFixture::showForm(SignUpAccountType type, std::optional<OAuthSignInUserInfo> oAuth) {
    auto* form = SceneRegistry::shared().instantiateAs<SignUpTableViewController>("SignUp", "SignUpForm");
    form->setAccounts(accounts);
    form->setAccountType(type);
    // Everything the form depends on is set before it is shown. The birthdate is the same for each
    // account type, so a request without one left it out by itself.
    form->setOAuthUserInfo(std::move(oAuth));
    form->setLearnerBirthdate(QDate(2012, 12, 30));
    showInStack(form);
    return form;
}

void SignUpScreensFixture::type(SignUpTableViewController& screen, int tag, const QString& text) {
    auto* model = qobject_cast<SignUpDataSource*>(screen.dataSourceDelegate());
    TextField* field = model ? model->textFields().value(tag) : nullptr;
    // The failure is recorded against the running test but does not stop it, so later expectations
    // may fail as a consequence.
    if (!field) return ADD_FAILURE() << "no field " << tag;
    field->clear();
    QTest::keyClicks(field, text);
}

QStringList SignUpScreensFixture::paths() const {
    QStringList found;
    for (const RecordedRequest& request : service.requests()) found << request.method + " " + request.path;
    return found;
}

QList<ViewController*> SignUpScreensFixture::presented() const { return window->presentations().presentedControllers(); }

}  // namespace kuldar::test
