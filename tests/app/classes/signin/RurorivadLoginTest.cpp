// The class-code sign-in from its scene over the real account manager and the fake content
// service: the class's details and their failures, the learner list, the name fields, and the
// chain of registration, login and token sign-in into the class's main screens.
#include "app/classes/signin/ClassCodeSignInScenes.h"
#include "app/classes/signin/RurorivadLoginViewController.h"
#include "app/classes/signin/RurorivadStudentListViewController.h"
#include "app/classes/signin/StudentCell.h"
#include "app/account/ServerAccountRequests.h"
#include "app/platform/Animator.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/Resources.h"
#include "app/platform/SceneRegistry.h"
#include "app/platform/UINavigationController.h"
#include "app/platform/Window.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/kit/base/ResourceBundleLoader.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/cells/TableView.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/inputs/BorderedTextField.h"
#include "app/ui/kit/views/StateColorButton.h"
#include "app/ui/kit/views/ViewQuadrilateral.h"
#include "app/ui/popups/base/PopupScenes.h"
#include "app/ui/popups/base/PopupViewControllerAnimation.h"
#include "tests/app/content/service/ServiceFixture.h"
#include "tests/support/content/FakeAccounts.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>

#include <cstdlib>

namespace kuldar::test {
namespace {

// The same code is written into root, so the two must be changed together, or the scripted replies
// would not match the screen's requests.
const QString code = QStringLiteral("ROBO55");
const QString root = QStringLiteral("/api/v1/rurorivad/ROBO55/");
// The login reply hands this token out and the fake accounts accept it. Both use this constant, so
// the chain from login to token sign-in holds together.
const QString classToken = QStringLiteral("class-token");

// Puts the sign-in screen on a real navigation stack, with only the service's replies scripted. A
// test normally calls loaded(), fills the fields with type() or picks a row with choose(), presses
// enter and then waits for the main screens or an alert.
class RurorivadLoginTest : public ServiceFixture {
protected:
    // The default is a class that loads and a login that succeeds. A test that wants a failure
    // scripts its own reply for the same path before it opens the screen.
    void SetUp() override {
        ServiceFixture::SetUp();
        Resources::use(QStringLiteral(KQ_SOURCE_RESOURCES));
        // Animations end at once, so the tests do not have to wait for them.
        Animator::setMode(Animator::Mode::Immediate);
        requests = std::make_unique<ServerAccountRequests>(*server, *config);
        accounts.setRequests(requests.get());
        SceneRegistry& scenes = SceneRegistry::shared();
        // The registry is shared by all tests of the program, so scenes left by an earlier one are
        // removed before these are registered.
        scenes.clear();
        PopupScenes::registerScenes(scenes);
        ClassCodeSignInScenes::registerScenes(scenes);
        // A placeholder stands in for the main screens; mainOnTop() recognises it by its
        // storyboard name.
        scenes.registerScene(Storyboard::mainName, "NewMain", [] { return new PlaceholderScreen("Main", QString()); });
        fakeAccounts.acceptToken(classToken, FakeAccounts::learnerEmail);
        // The learners are deliberately unsorted, and one has no initial. The screen is expected
        // to list four of the five, as "Al M", "Al Z", "al A" and "bo B", and the rows passed to
        // choose() follow that order.
        service.script("GET", root,
                       FakeReply::json(QJsonObject{{"name", "Robotics 5"},
                                                   {"id", 42},
                                                   {"learners", QJsonArray{learner("bo", "B"), QJsonObject{{"first_name", "Cy"}}, learner("Al", "Z"),
                                                                           learner("Al", "M"), learner("al", "A")}}}));
        service.script("POST", root + "login/", FakeReply::json(QJsonObject{{"token", classToken}}));
    }
    // The window goes first and settle() then runs the deletes it left pending, so the screens are
    // gone before their scenes and the account requests. The account manager holds only a pointer
    // to the requests, which is cleared before the base class tears down.
    void TearDown() override {
        ProgressHud::dismiss();
        window.reset();
        settle();
        SceneRegistry::shared().clear();
        accounts.setRequests(nullptr);
        ServiceFixture::TearDown();
    }
    static QJsonObject learner(const QString& first, const QString& initial) { return {{"first_name", first}, {"initial", initial}}; }

    // [the class-code entry, this screen]
    RurorivadLoginViewController* open(const std::optional<QString>& withCode = code) {
        entry = new PlaceholderScreen("Students", QString());
        window = std::make_unique<Window>();
        window->resize(1024, 768);
        window->setRootViewController(new NavigationController(entry));
        window->show();
        window->makeKeyAndVisible();
        screen = SceneRegistry::shared().instantiateAs<RurorivadLoginViewController>("Onboarding", "RurorivadLoginViewController");
        screen->setAccounts(accounts);
        // The code and the accounts are set before the push, so the screen has them by the time it
        // is shown and starts to load.
        if (withCode) screen->setRuroRivadCode(*withCode);
        stack()->pushViewController(screen, false);
        settle();
        return screen;
    }
    // Events, deferred deletes and the queue can each give work to the others, so they are run in
    // turn, up to a fixed 20 rounds. The window may already be gone, as it is in TearDown, and is
    // checked before its transition is finished.
    void settle() {
        for (int turn = 0; turn < 20; ++turn) {
            QCoreApplication::processEvents();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            queue.runUntilIdle();
        }
        if (window) window->presentations().finishRunningTransition();
    }
    // Presses the popup's button of that title.
    void press(PopupViewControllerAnimation* popup, const QString& title) {
        for (Button* button : popup->findChildren<Button*>())
            if (button->currentTitle() == title) {
                emit button->clicked();
                settle();
                return;
            }
        ADD_FAILURE() << "no button " << title.toStdString();
    }
    // The queue has to be run inside the loop, since the condition may depend on work waiting
    // there; the event loop alone would not run it.
    void waitUntil(const std::function<bool()>& done) {
        spinUntil([&] {
            queue.runUntilIdle();
            return done();
        });
        settle();
    }
    // Usable only after open(), which creates the window and its navigation stack.
    UINavigationController* stack() const { return qobject_cast<UINavigationController*>(window->rootViewController()); }
    ViewController* top() const { return stack()->topViewController(); }
    bool mainOnTop() const { return top() && top()->storyboardName() == Storyboard::mainName; }
    // Each entry is the method and the path, such as "POST /api/v1/rurorivad/ROBO55/login/", so
    // tests can filter by a part of the path.
    QStringList paths() const {
        QStringList found;
        for (const RecordedRequest& request : service.requests()) found << request.method + " " + request.path;
        return found;
    }
    // Lists the bodies sent to exactly this path in the order they arrived. Its size is therefore
    // also the number of times the path was asked.
    QList<QJsonObject> bodies(const QString& path) const {
        QList<QJsonObject> found;
        for (const RecordedRequest& request : service.requests())
            if (request.path == path) found << QJsonDocument::fromJson(request.body).object();
        return found;
    }
    // Waits for the learners and then forgets the requests made so far, so a test counts only what
    // its own steps send. The assertion leaves this helper alone and not the test that called it.
    void loaded() {
        ASSERT_TRUE(open());
        waitUntil([&] { return !screen->classList().isEmpty(); });
        service.clearRequests();
    }
    // Sends single key presses, so each character passes the field's rule by itself, unlike a
    // paste with insert().
    void type(BorderedTextField* field, const QString& text) {
        field->setFocus();
        QTest::keyClicks(field, text);
    }
    QList<PopupViewControllerAnimation*> popups() const { return window->findChildren<PopupViewControllerAnimation*>(); }
    // Opens the list and picks a row of the sorted learners: 0 is "Al M", 1 "Al Z", 2 "al A" and 3
    // "bo B". The selection handler is called directly.
    void choose(int row) {
        screen->presentLearnerList();
        settle();
        auto* list = qobject_cast<RurorivadStudentListViewController*>(screen->listViewController()->topViewController());
        ASSERT_TRUE(list);
        screen->didSelectRowAtIndexPath(*list->tableView(), {0, row});
        settle();
    }

    FakeAccounts fakeAccounts{service};
    std::unique_ptr<ServerAccountRequests> requests;
    std::unique_ptr<Window> window;
    // Both pointers become null when their screens are destroyed, which is how a test can tell
    // that the screen has really gone.
    QPointer<ViewController> entry;
    QPointer<RurorivadLoginViewController> screen;
};

TEST_F(RurorivadLoginTest, TheClassShowsWithItsLearnersSorted) {
    ASSERT_TRUE(open());
    // open() has settled, but the class is still loading, so the progress message is up. It must
    // be gone once the learners are there.
    EXPECT_EQ(ProgressHud::status(), "Loading...");
    waitUntil([&] { return !screen->classList().isEmpty(); });
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_EQ(screen->classNameLabel()->text(), "Robotics 5");
    EXPECT_EQ(accounts.currentClassName(), "Robotics 5");
    EXPECT_EQ(screen->familyId(), "42");
    QStringList names;
    for (const Learner& learner : screen->classList()) names << learner.displayName();
    EXPECT_EQ(names, (QStringList{"Al M", "Al Z", "al A", "bo B"})) << "Cy has no initial";
    // A loaded class alone is not enough to enter: a learner has to be chosen or both name fields
    // filled.
    EXPECT_FALSE(screen->enterButton()->isEnabled());
    EXPECT_EQ(ViewQuadrilateral::backgroundColor(screen->enterButton()), TrovColor::quevGray().toQColor());

    screen->presentLearnerList();
    settle();
    auto* list = qobject_cast<RurorivadStudentListViewController*>(screen->listViewController()->topViewController());
    ASSERT_TRUE(list);
    EXPECT_EQ(screen->listViewController()->modalPresentationStyle(), PresentationStyle::Popover);
    EXPECT_TRUE(list->isVisible());
    ASSERT_EQ(list->tableView()->numberOfRowsInSection(0), 4);
    auto* first = qobject_cast<StudentCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->textLabel()->text(), "Al M");
    // The label's left edge is mapped into the cell, so the inset is measured as it is drawn and
    // not read from a setting.
    EXPECT_GE(first->textLabel()->mapTo(first, QPoint(0, 0)).x(), StudentCell::textInset) << "inset from the list's edge";
    test::screenshot(*window, "classcode-learner-list");
}

// The list is dark in the dark style; its names must stay readable on it, in either style.
TEST_F(RurorivadLoginTest, TheLearnersNamesAreReadableInBothStyles) {
    // The shipped colours, as the application has them.
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    loaded();
    screen->presentLearnerList();
    settle();
    auto* list = qobject_cast<RurorivadStudentListViewController*>(screen->listViewController()->topViewController());
    ASSERT_TRUE(list);
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        window->setOverrideUserInterfaceStyle(style);
        settle();
        // The row is looked up again in each pass, since the change of style may have rebuilt the
        // cells.
        auto* row = qobject_cast<StudentCell*>(list->tableView()->cellForRowAtIndexPath({0, 0}));
        ASSERT_TRUE(row);
        const QImage shot = test::screenshot(*window, style == InterfaceStyle::Dark ? "classcode-learner-list-dark" : "classcode-learner-list-light");
        const int text = row->textLabel()->palette().color(QPalette::WindowText).lightness();
        // The ground is taken 2 pixels from the row's left edge at half its height, where the
        // inset keeps the letters away.
        const int ground = test::pixel(shot, row->mapTo(window.get(), QPoint(2, row->height() / 2))).lightness();
        EXPECT_GT(std::abs(text - ground), 120) << (style == InterfaceStyle::Dark ? "dark" : "light") << " style";
    }
}

// The chosen name sits on the card, which stays white in the dark style.
TEST_F(RurorivadLoginTest, TheChosenNameIsReadableOnTheCardInBothStyles) {
    ResourceBundleLoader::loadNative({QStringLiteral("en")});
    loaded();
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        window->setOverrideUserInterfaceStyle(style);
        // The name is chosen again after each change of style, so the button's title colour is set
        // under the style being checked.
        choose(0);
        const QImage shot = test::screenshot(*window, style == InterfaceStyle::Dark ? "classcode-chosen-dark" : "classcode-chosen-light");
        const Button* button = screen->chooseListButton();
        const int text = button->currentTitleColor().lightness();
        // The ground is read near the button's top edge, above the name, so that no letter is
        // measured by mistake. The picture is used because what lies behind the title may be the
        // card and not the button itself.
        const int ground = test::pixel(shot, button->mapTo(window.get(), QPoint(button->width() / 2, 5))).lightness();
        EXPECT_GT(std::abs(text - ground), 120) << (style == InterfaceStyle::Dark ? "dark" : "light") << " style";
    }
}

// The screen is opened without its code ever being set. Neither showing it nor pressing enter may
// send a request, and no progress message may be left standing.
TEST_F(RurorivadLoginTest, WithoutACodeNothingLoads) {
    ASSERT_TRUE(open(std::nullopt));
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_TRUE(service.requests().isEmpty());
    screen->pressedEnter();
    settle();
    EXPECT_TRUE(service.requests().isEmpty());
}

// An invalid code is told as such; any other failure with the generic alert. Either way the
// button goes back to the class-code entry.
TEST_F(RurorivadLoginTest, AClassThatDoesNotLoadLeadsBackToTheEntry) {
    // Replaces the good reply from SetUp for the class's details. A 404 is what the screen takes
    // for an invalid code.
    service.script("GET", root, FakeReply::raw(404, "application/json", "{}"));
    ASSERT_TRUE(open());
    waitUntil([&] { return !popups().isEmpty(); });
    ASSERT_EQ(popups().size(), 1);
    EXPECT_EQ(popups().first()->animationTitleLabel()->text(), "Error");
    test::screenshot(*window, "classcode-invalid");
    press(popups().first(), "OK");
    // The popup's button is what leaves the screen, so the entry is on top only after the press.
    EXPECT_EQ(top(), entry.data());

    service.script("GET", root, FakeReply::dropConnection());
    ASSERT_TRUE(open());
    // This alert is a presented controller, while the invalid code's popup is found among the
    // window's children, so the two failures are looked for in different places.
    waitUntil([&] { return !window->presentations().presentedControllers().isEmpty(); });
    auto* alert = qobject_cast<GenericAlertViewController*>(window->presentations().presentedControllers().value(0));
    ASSERT_TRUE(alert);
    EXPECT_EQ(top(), screen.data()) << "until the button";
}

// A choice shows on the button and empties the fields; typing clears it again.
TEST_F(RurorivadLoginTest, ChoosingAndTypingExcludeEachOther) {
    loaded();
    type(screen->firstNameTextField(), "Zo");
    EXPECT_FALSE(screen->enterButton()->isEnabled()) << "one field is not enough";
    type(screen->initialTextField(), "Q");
    EXPECT_FALSE(screen->lastInitialPlaceholderLabel()->isVisibleTo(screen));
    EXPECT_TRUE(screen->enterButton()->isEnabled());

    // Row 1 is "Al Z". Both fields still hold text at this point, so the choice has something to
    // empty.
    choose(1);
    EXPECT_FALSE(screen->listViewController()) << "the choice closes the list";
    ASSERT_TRUE(screen->selectedStudent());
    EXPECT_EQ(screen->chooseListButton()->currentTitle(), "Al Z");
    EXPECT_EQ(screen->chooseListButton()->currentTitleColor(), RurorivadLoginViewController::chosenNameColor());
    EXPECT_TRUE(screen->firstNameTextField()->text().isEmpty());
    EXPECT_TRUE(screen->initialTextField()->text().isEmpty());
    EXPECT_TRUE(screen->lastInitialPlaceholderLabel()->isVisibleTo(screen));
    EXPECT_TRUE(screen->enterButton()->isEnabled());
    test::screenshot(*window, "classcode-chosen");
    const Button* list = screen->chooseListButton();
    // The title and the chevron are checked by their rectangles, so a long name running into the
    // image would be caught.
    EXPECT_LE(list->titleRect().right(), list->imageRect().left()) << "the chevron clear of the name";
    EXPECT_GT(list->imageRect().left(), list->width() / 2.0) << "the chevron at the trailing end";

    // One letter is enough to drop the choice. The choice had emptied both fields, so only the
    // first name is filled now and enter is disabled again.
    type(screen->firstNameTextField(), "B");
    EXPECT_FALSE(screen->selectedStudent());
    EXPECT_EQ(screen->chooseListButton()->currentTitle(), "Choose Your Name");
    EXPECT_EQ(screen->chooseListButton()->currentTitleColor(), TrovColor::quevPlaceholderText().toQColor());
    EXPECT_FALSE(screen->enterButton()->isEnabled());

    // The fields take names only, pasted or typed.
    type(screen->firstNameTextField(), "7 ");
    EXPECT_EQ(screen->firstNameTextField()->text(), "B");
    // The whole paste is refused: the letters of "Ann" are not taken without the rest, and the "B"
    // stays.
    screen->firstNameTextField()->insert("Ann 7!");
    EXPECT_EQ(screen->firstNameTextField()->text(), "B");
    // The Q fills the initial, so the R is one too many and is not taken.
    type(screen->initialTextField(), "QR");
    EXPECT_EQ(screen->initialTextField()->text(), "Q");
}

// Opens the list a second time with a learner already chosen. Leaving it without a tap must close
// it and keep "Al M" from row 0.
TEST_F(RurorivadLoginTest, TheListsBackButtonLeavesTheChoiceAsItWas) {
    loaded();
    choose(0);
    screen->presentLearnerList();
    settle();
    auto* list = qobject_cast<RurorivadStudentListViewController*>(screen->listViewController()->topViewController());
    ASSERT_TRUE(list);
    // What the themed back button does after its pop, which does nothing at the stack's root.
    list->pressedBackButton();
    settle();
    EXPECT_FALSE(screen->listViewController());
    EXPECT_EQ(screen->selectedStudent(), (Learner{"Al", "M"}));
}

// A chosen learner only logs in; then the token sign-in, the class kept, and the class's screens.
TEST_F(RurorivadLoginTest, AChosenLearnerLogsInAndEntersTheClass) {
    loaded();
    choose(2);
    // The spy is connected before enter is pressed, so the move to the main screens is counted
    // however early it comes. One signal means that the screens are entered once.
    QSignalSpy segues(screen.data(), &RurorivadLoginViewController::performedSegue);
    screen->pressedEnter();
    EXPECT_EQ(ProgressHud::status(), "Signing in...");
    waitUntil([&] { return mainOnTop(); });
    EXPECT_TRUE(paths().filter("registration/").isEmpty());
    ASSERT_EQ(bodies(root + "login/").size(), 1);
    EXPECT_EQ(bodies(root + "login/").first().value("first_name").toString(), "al");
    // The login has no field for an initial; it travels as the last name.
    EXPECT_EQ(bodies(root + "login/").first().value("last_name").toString(), "A");
    EXPECT_TRUE(accounts.isLoggedIn());
    EXPECT_EQ(accounts.currentClassCode(), code);
    EXPECT_EQ(accounts.currentFamilyId(), "42");
    EXPECT_EQ(segues.size(), 1);
    EXPECT_FALSE(ProgressHud::isVisible());
}

// A new learner registers without collision, then logs in with the names the reply gives; a
// reply without names logs in with the typed ones.
TEST_F(RurorivadLoginTest, ATypedNameRegistersThenLogsInWithTheRepliedNames) {
    for (const bool withNames : {true, false}) {
        service.clearRequests();
        // Scripted before the screen opens, though it is asked only after enter. loaded() clears
        // the requests but not this reply.
        service.script("POST", root + "registration/",
                       FakeReply::json(withNames ? QJsonObject{{"first_name", "Zoe2"}, {"last_name", "Q"}} : QJsonObject{}));
        loaded();
        type(screen->firstNameTextField(), "Zoe");
        type(screen->initialTextField(), "Q");
        screen->pressedEnter();
        waitUntil([&] { return mainOnTop(); });
        ASSERT_EQ(bodies(root + "registration/").size(), 1);
        // The value is the text "false" and not a JSON boolean, and toString() would give an empty
        // string for a boolean.
        EXPECT_EQ(bodies(root + "registration/").first().value("is_collision").toString(), "false");
        ASSERT_EQ(bodies(root + "login/").size(), 1);
        EXPECT_EQ(bodies(root + "login/").first().value("first_name").toString(), withNames ? "Zoe2" : "Zoe");
        (void)accounts.logout();
    }
}

TEST_F(RurorivadLoginTest, ATakenNameCanBeRegisteredAgainAnArchivedClassIsTold) {
    int registrations = 0;
    // The answer depends on the body. A first try gets code 45, the name already taken; the same
    // name sent with is_collision "true" is accepted and comes back as "Al2". This shows that the
    // popup's button repeats the registration with the flag changed.
    service.route("POST", root + "registration/", [&](const RecordedRequest& request) {
        ++registrations;
        if (QJsonDocument::fromJson(request.body).object().value("is_collision").toString() == "true")
            return FakeReply::json(QJsonObject{{"first_name", "Al2"}, {"last_name", "M"}});
        return FakeReply::serviceError(400, 45, "This name is already in the class.");
    });
    loaded();
    type(screen->firstNameTextField(), "Al");
    type(screen->initialTextField(), "M");
    screen->pressedEnter();
    waitUntil([&] { return !popups().isEmpty(); });
    EXPECT_FALSE(ProgressHud::isVisible());
    test::screenshot(*window, "classcode-existing-user");
    press(popups().first(), "Create a New User");
    waitUntil([&] { return mainOnTop(); });
    // One refused and one accepted registration. The login after them must use the name from the
    // second reply and not the typed one.
    EXPECT_EQ(registrations, 2);
    EXPECT_EQ(bodies(root + "login/").value(0).value("first_name").toString(), "Al2");
    (void)accounts.logout();

    // Code 1801 ends the attempt: a popup tells the learner, the screen stays and no login is
    // sent.
    service.script("POST", root + "registration/", FakeReply::serviceError(400, 1801, "This class was archived."));
    loaded();
    type(screen->firstNameTextField(), "Al");
    type(screen->initialTextField(), "M");
    screen->pressedEnter();
    waitUntil([&] { return !popups().isEmpty(); });
    EXPECT_EQ(top(), screen.data());
    EXPECT_TRUE(paths().filter("login/").isEmpty());
}

// Refusals past the registration are told with the generic alert, not passed over in silence.
TEST_F(RurorivadLoginTest, ARefusedLoginIsToldAndTheScreenStays) {
    service.script("POST", root + "login/", FakeReply::serviceError(400, 31, "No learner of that name."));
    loaded();
    choose(0);
    screen->pressedEnter();
    waitUntil([&] { return !window->presentations().presentedControllers().isEmpty(); });
    EXPECT_TRUE(qobject_cast<GenericAlertViewController*>(window->presentations().presentedControllers().value(0)));
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_EQ(top(), screen.data());
    EXPECT_FALSE(accounts.isLoggedIn());
}

// Holds the class's reply after its first 8 bytes, takes the screen off the stack and only then
// lets the rest arrive. The reply is complete and valid, so the missing class name shows that it
// was dropped and not that it could not be read.
TEST_F(RurorivadLoginTest, AReplyAfterTheScreenHasGoneIsDropped) {
    const QByteArray details = QJsonDocument(QJsonObject{{"name", "Robotics 5"}, {"id", 42}}).toJson();
    service.script("GET", root, FakeReply::inChunks("application/json", {details.left(8), details.mid(8)}));
    ASSERT_TRUE(open());
    // The pop comes before the held reply is continued. In the other order the details would reach
    // a screen that is still there.
    stack()->popViewController(false);
    settle();
    while (service.continueHeld()) settle();
    settle();
    // The tracking pointer is null, so the pending request did not keep the screen alive.
    EXPECT_FALSE(screen);
    EXPECT_FALSE(accounts.currentClassName()) << "nothing of the reply was applied";
}

}  // namespace
}  // namespace kuldar::test
