/*
 * Drives a navigation container through its top bar, popups, drawer and presented screens, and
 * checks what the user would see. A test sets up the fixture's fakes, opens the container alone or
 * in a stack, then clicks, calls a method or posts to the shared notification center, and lets
 * pending work run with settle() before looking at the result. Fakes record their calls in order,
 * so several tests clear that list before the step they measure. State is shared through the
 * notification center, the message manager and the device idiom, so tests that depend on it set it
 * before opening the container.
 */
#include "tests/app/shell/navigation/TopBarFixture.h"

#include "app/content/records/MessageModel.h"
#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/robot/RobotNotifications.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/shell/navigation/FirmwareUpdateScreen.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/ui/alerts/GenericAlertViewController.h"
#include "app/ui/alerts/ReviewView.h"
#include "tests/support/RecordingUrlOpener.h"
#include "tests/support/Screenshot.h"

#include <QJsonArray>
#include <QJsonObject>

#include <QAbstractButton>
#include <QToolButton>

#include <thread>

namespace kuldar {
namespace {

using test::FakeSection;
using test::TopBarFixture;
using Type = NavSectionLoginType;

// Turns bar items into comparable text in bar order. A fixed space gives its width, so one 15 wide
// reads "space 15"; a widget item goes by the name of its custom widget, because that is where the
// name is set, and other items go by their own.
QStringList itemNames(const QList<BarButtonItem*>& items) {
    QStringList names;
    for (BarButtonItem* item : items) {
        if (item->kind() == BarButtonItem::Kind::FixedSpace)
            names.append(QString("space %1").arg(item->width()));
        else
            names.append(item->kind() == BarButtonItem::Kind::Widget ? item->customWidget()->objectName() : item->objectName());
    }
    return names;
}

// Searches the popup's whole widget tree and clicks the first visible button whose text matches
// exactly. It returns straight after the click, since the click may start closing the popup whose
// buttons are being walked. False means no such button was showing, which callers turn into a
// failed assertion; a disabled button would still give true.
bool clickButton(QWidget* popup, const QString& title) {
    for (QAbstractButton* button : popup->findChildren<QAbstractButton*>())
        if (button->text() == title && button->isVisible()) {
            button->click();
            return true;
        }
    return false;
}

// Counts the paints and layouts asked of the objects it watches.
class DrawCounter : public QObject {
public:
    int count = 0;
    // Returning false passes the event on, so the watched widgets draw and lay out as they would
    // without the counter.
    bool eventFilter(QObject*, QEvent* event) override {
        const QEvent::Type type = event->type();
        if (type == QEvent::Paint || type == QEvent::UpdateRequest || type == QEvent::LayoutRequest) ++count;
        return false;
    }
};

class NavContainerTopBarTest : public TopBarFixture {
protected:
    // The picture is checked by the name kept in the button's property, not by pixels; an unset
    // property reads as an empty string.
    QString batteryImage() const { return container->connectButton()->property("imageName").toString(); }
    // Tests read the button right after this call without settling, so they rely on the container
    // handling the notification before post() returns.
    void postBattery(const QVariantMap& userInfo) {
        NotificationCenter::defaultCenter().post(RobotManagerRobotBatteryUpdateNotification, nullptr, userInfo);
    }
    // Goes through the JSON parser, so the model is built the way a parsed list would be. Only the
    // id differs between announcements, and each one claims not to have been viewed; what a test
    // sees held back is therefore held back by the id this device remembers.
    static std::shared_ptr<MessageModel> announcement(int id) {
        return MessageModel::arrayOfModelsFromJson(QJsonArray{QJsonObject{
                                                       {"id", id}, {"title", "New activities"}, {"body", "Three are waiting."},
                                                       {"date", "2022-05-10"}, {"is_viewed", false}}})
            ->first();
    }
};

// One sign-in situation and the bar it should give. The title is compared exactly only for a
// class-code learner; for the other types the test checks just that it is not "Room 12", so their
// title value has no effect.
struct BarCase {
    Type type;
    InterfaceIdiom idiom;
    std::optional<QString> className;
    QStringList left;
    QString title;
};

class NavContainerBarTest : public NavContainerTopBarTest, public ::testing::WithParamInterface<BarCase> {};

// The class-code learner leaves the class where others open their profile; the tablet idiom
// spaces the items out.
TEST_P(NavContainerBarTest, SetsUpTheTopBarForWhoIsSignedIn) {
    const BarCase& expected = GetParam();
    // The idiom and the class name must be in place before the container opens, because the bar is
    // examined as it stands after opening and nothing later makes it rebuild.
    Device::setIdiomForTesting(expected.idiom);
    services.className = expected.className;
    openInStack(expected.type);
    NavigationItem* item = container->navigationItem();
    EXPECT_EQ(itemNames(item->leftItems()), expected.left);
    const QStringList right{"settingsButton"};
    EXPECT_EQ(itemNames(item->rightItems()), right);
    EXPECT_TRUE(item->hidesBackButton());
    // Only a class's learner sees the class's name as the title.
    auto* title = qobject_cast<QLabel*>(item->titleView());
    // A missing title label and a label with empty text both compare equal to "", so a learner
    // without a class name may have either.
    if (expected.type == Type::ClassCode)
        EXPECT_EQ(title ? title->text() : QString(), expected.title);
    else
        EXPECT_NE(title ? title->text() : QString(), "Room 12");
    EXPECT_EQ(container->connectButton()->accessibleName(), "Connect to a robot");
    EXPECT_EQ(container->threeDModelButton()->accessibilityLabel(), "3D Robot Models");
    EXPECT_EQ(container->profileButton()->accessibilityLabel(), "Manage User Profile");
    EXPECT_EQ(container->settingsButton()->accessibilityLabel(), "App Settings");
}

// The teacher row has a class name on purpose: the name is available, yet it must not become the
// title. The tablet row differs from the first one in the spacers, one between each pair of
// neighbouring items, which gives five entries instead of three.
INSTANTIATE_TEST_SUITE_P(
    WhoIsSignedIn, NavContainerBarTest,
    ::testing::Values(
        BarCase{Type::Default, InterfaceIdiom::Phone, std::nullopt, {"profileButton", "threeDModelButton", "connectButton"}, {}},
        BarCase{Type::Teacher, InterfaceIdiom::Phone, QString("Room 12"), {"profileButton", "threeDModelButton", "connectButton"}, ""},
        BarCase{Type::ClassCode, InterfaceIdiom::Phone, QString("Room 12"),
                {"leaveClassButton", "threeDModelButton", "connectButton"}, "Room 12"},
        BarCase{Type::ClassCode, InterfaceIdiom::Phone, std::nullopt, {"leaveClassButton", "threeDModelButton", "connectButton"}, ""},
        BarCase{Type::Default, InterfaceIdiom::Pad, std::nullopt,
                {"profileButton", "space 15", "threeDModelButton", "space 15", "connectButton"}, ""}));

TEST_F(NavContainerTopBarTest, TheConnectionButtonShowsTheBatteryItHears) {
    openContainer();
    struct Row {
        QVariantMap userInfo;
        QString image;
    };
    // The rows run in order on one container, and each starts from the image the row before left.
    // Level 3 sets "icon-connection-battery-3", and the four reports after it must leave that in
    // place, so moving a row changes what its neighbours should expect. Level 0 stands for
    // charging and level 6 for the plain icon, while 9 is ignored.
    const Row rows[] = {
        {{{"batteryLevel", 5}}, "icon-connection-battery-5"},
        {{{"batteryLevel", 0}}, "icon-connection-battery-charging"},
        {{{"batteryLevel", 3}}, "icon-connection-battery-3"},
        {{}, "icon-connection-battery-3"},                               // no level: unchanged
        {{{"batteryLevel", "4"}}, "icon-connection-battery-3"},          // a text: unchanged
        {{{"batteryLevel", 2.5}}, "icon-connection-battery-3"},          // a fraction: unchanged
        {{{"batteryLevel", 9}}, "icon-connection-battery-3"},            // no such image: unchanged
        {{{"batteryLevel", 1}}, "icon-connection-battery-1"},
        {{{"batteryLevel", 6}}, "icon-connection"},
    };
    for (const Row& row : rows) {
        postBattery(row.userInfo);
        EXPECT_EQ(batteryImage(), row.image) << QVariant(row.userInfo).toString().toStdString();
    }
    // The last row already left the plain icon, so a battery level is shown first; otherwise the
    // reset by the robot change could not be told from no reaction at all. The call list is
    // cleared so that the exact comparison holds only what the robot change asked for.
    postBattery({{"batteryLevel", 4}});
    services.calls.clear();
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(batteryImage(), "icon-connection");
    EXPECT_EQ(services.calls, QStringList{"getBatteryInfo"});
}

// The connected robot's name stands beside its battery: shown when a robot comes or reports its
// battery, gone with the robot.
TEST_F(NavContainerTopBarTest, TheConnectionButtonNamesTheConnectedRobot) {
    openContainer();
    QToolButton* button = container->connectButton();
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
    services.robotConnected = true;
    // Setting the fake's flag tells nobody; the button changes only once the notification is
    // posted.
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(button->text(), "ZU-0009");
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonTextBesideIcon);
    EXPECT_EQ(button->palette().color(QPalette::ButtonText), QColor(Qt::white)) << "as the bar's other items";
    // The name changes without a robot-changed notification, so this shows that a battery report
    // alone is enough to refresh the text.
    services.connectedName = QStringLiteral("KS-F00D-OLD");
    postBattery({{"batteryLevel", 4}});
    EXPECT_EQ(button->text(), "KS-F00D-OLD");
    test::screenshot(*window, "top-bar-robot-name");
    services.robotConnected = false;
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(button->text(), "");
    EXPECT_EQ(button->toolButtonStyle(), Qt::ToolButtonIconOnly);
}

// The battery is reported every few seconds while a robot is connected: a report that changes
// nothing wakes no paint or layout of the bar.
TEST_F(NavContainerTopBarTest, ABatteryReportThatChangesNothingRepaintsNothing) {
    openInStack();
    services.robotConnected = true;
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    // Brings the button to level 4 before the counter is attached, so the later report of level 4
    // repeats exactly what is shown.
    postBattery({{"batteryLevel", 4}});
    QToolButton* button = container->connectButton();
    DrawCounter draws;
    // Layout and update requests may go to the parent or the window and not to the button, so all
    // three are watched; the button alone could stay quiet while the bar is laid out again.
    for (QWidget* watched : {static_cast<QWidget*>(button), button->parentWidget(), button->window()}) watched->installEventFilter(&draws);
    // A layout may take a few turns to come to rest.
    const auto settleFully = [&] {
        // Settles until a whole turn adds no event. Starting from -1 guarantees at least one turn:
        // if the count goes from 0 to 3 and then stays at 3, the loop settles twice and stops.
        for (int before = -1; before != draws.count;) {
            before = draws.count;
            settle();
        }
    };
    settleFully();
    draws.count = 0;
    postBattery({{"batteryLevel", 4}});
    settleFully();
    EXPECT_EQ(draws.count, 0);
    // A changed level must be counted, which proves that the zero above comes from a quiet bar and
    // not from a counter that sees nothing.
    postBattery({{"batteryLevel", 2}});
    settleFully();
    EXPECT_GT(draws.count, 0) << "a change is drawn";
    EXPECT_EQ(batteryImage(), "icon-connection-battery-2");
    EXPECT_EQ(button->text(), "ZU-0009");
}

// Polling and the observers run exactly while the container is on screen.
TEST_F(NavContainerTopBarTest, ListensAndPollsOnlyWhileOnScreen) {
    openInStack();
    EXPECT_EQ(services.calls, QStringList{"polling on"});
    postBattery({{"batteryLevel", 5}});
    EXPECT_EQ(batteryImage(), "icon-connection-battery-5");

    auto* stack = qobject_cast<UINavigationController*>(window->rootViewController());
    // Pushing another screen takes the container off screen without destroying it, so its last
    // battery image can still be read while it should be deaf to notifications.
    stack->pushViewController(new FakeSection("Above"), false);
    settle();
    EXPECT_EQ(services.calls, QStringList({"polling on", "polling off"}));
    postBattery({{"batteryLevel", 2}});
    NotificationCenter::defaultCenter().post(ToggleConnectionHelpNotification);
    NotificationCenter::defaultCenter().post(communityActivitiesTabConfigChanged);
    settle();
    EXPECT_EQ(batteryImage(), "icon-connection-battery-5");
    EXPECT_EQ(presentedName(), "");

    stack->popViewController(false);
    settle();
    EXPECT_EQ(services.calls, QStringList({"polling on", "polling off", "polling on"}));
    // The same notification was ignored while the container was covered. That it opens the
    // connection screen now shows the earlier silence came from being off screen.
    NotificationCenter::defaultCenter().post(ToggleConnectionHelpNotification);
    settle();
    EXPECT_EQ(presentedName(), "Connect To Robot");
}

TEST_F(NavContainerTopBarTest, TheConnectionButtonOpensTheRobotOptionsOrTheConnectionScreens) {
    openContainer();
    // No notification is posted after the flag changes, so the choice between the two screens has
    // to be made from the robot's state at the moment of the click.
    services.robotConnected = true;
    container->connectButton()->click();
    settle();
    EXPECT_EQ(presentedName(), "Connection") << "the robot options sheet";
    EXPECT_TRUE(eventNames().isEmpty());
    // The sheet has to be gone before the second click, or presentedName() could still be
    // reporting it.
    closeAllPresentedViewControllers(*container);
    settle();

    services.robotConnected = false;
    container->connectButton()->click();
    settle();
    EXPECT_EQ(presentedName(), "Connect To Robot") << "the Connection storyboard's first screen";
    EXPECT_EQ(eventNames(), QStringList{"connect robot tapped"});
}

TEST_F(NavContainerTopBarTest, AppearingShowsAnnouncementsChecksImportsAndRemembersTheLandingScreensArePast) {
    mainServices.reviewDue = true;
    int reviews = 0;
    QObject listener;
    NotificationCenter::defaultCenter().addObserver(ShowAppReviewNotification, &listener, [&](const Notification&) { ++reviews; });
    openContainer();
    EXPECT_EQ(mainServices.reviewChecks, 1);
    EXPECT_EQ(reviews, 1);
    EXPECT_TRUE(UserDefaults::standard().boolValue(ChooseLoginViewController::wasPastLandingScreensKey, false));
    // The container leaves its handler in the shared message manager when it appears. Calling that
    // handler directly plays the part of a finished load, so the test decides which announcements
    // arrive and when.
    const MessageManager::LoadedBlock loaded = MessageManager::shared().onLoaded();
    ASSERT_TRUE(loaded);

    // A guest sees an announcement once; it counts as seen as soon as it is on screen.
    loaded({announcement(21)});
    settle();
    ASSERT_EQ(popups().size(), 1);
    EXPECT_TRUE(MessageManager::shared().hasMessageBeenViewed("21"));
    // Each popup is closed before the next load, so an empty popup list afterwards means that
    // nothing new was shown.
    popups().first()->dismissViewAnimated(false);
    settle();
    loaded({announcement(21)});
    loaded(MessageList{});
    settle();
    EXPECT_TRUE(popups().isEmpty());
    // Someone signed in afterwards, whose service still counts both as new, sees only the one
    // this device has not shown, once.
    mainServices.loggedIn = true;
    // Announcement 21 was seen as a guest and 20 was not, so two unviewed models give one popup,
    // and it is 20 that becomes viewed.
    loaded({announcement(21), announcement(20)});
    settle();
    ASSERT_EQ(popups().size(), 1);
    EXPECT_TRUE(MessageManager::shared().hasMessageBeenViewed("20"));
    popups().first()->dismissViewAnimated(false);
    settle();
    loaded({announcement(21), announcement(20)});
    settle();
    EXPECT_TRUE(popups().isEmpty());
}

// A due review slides its bar up over the foot of the sections, one bar however often the
// container appears; an answer that ends it records the review as done.
TEST_F(NavContainerTopBarTest, ADueReviewShowsItsBarAtTheFootOfTheSections) {
    mainServices.reviewDue = true;
    openContainer();
    settle();
    ReviewView* prompt = container->reviewView();
    ASSERT_NE(prompt, nullptr);
    const QRect sections = container->coreSectionContainerView()->geometry();
    // The bar takes its left edge and width from the sections but its top from the container's
    // height: in a container 760 high it would start at 704 and fill the last 56.
    EXPECT_EQ(prompt->geometry(), QRect(sections.left(), container->height() - 56, sections.width(), 56));
    EXPECT_TRUE(prompt->isVisible());
    EXPECT_EQ(prompt->titleLabel()->text(), "Enjoying Kuldar Quev?");
    test::screenshot(*window, "nav-container-review-prompt");

    // Runs a disappearance and a reappearance by hand while the review is still due. The first bar
    // must be kept and not replaced, because the prompt pointer is used again below.
    container->beginAppearanceTransition(false, false);
    container->endAppearanceTransition();
    container->beginAppearanceTransition(true, false);
    container->endAppearanceTransition();
    settle();
    EXPECT_EQ(container->findChildren<ReviewView*>().size(), 1) << "one prompt at a time";

    prompt->yesButton()->click();
    settle();
    ASSERT_NE(shownAlert(), nullptr);
    EXPECT_EQ(shownAlert()->headerLabel()->text(), "How about rating us on the App Store?");
    shownAlert()->cancelButton()->click();
    settle();
    EXPECT_EQ(container->reviewView(), nullptr);
    EXPECT_EQ(mainServices.reviewsCompleted, 1);
}

TEST_F(NavContainerTopBarTest, AClassCodeLearnerGetsNoAnnouncementsOrReviewPrompt) {
    // The message manager is shared by the whole process, so a handler left by an earlier test is
    // removed first; otherwise the check below could find that one.
    MessageManager::shared().setOnLoaded({});
    openContainer(Type::ClassCode);
    EXPECT_FALSE(MessageManager::shared().onLoaded());
    EXPECT_EQ(mainServices.reviewChecks, 0);
}

TEST_F(NavContainerTopBarTest, LeavingTheClassSignsOutAndGoesBackToTheSignInChoice) {
    // Holds the sign-out open until finishSignOut(), which gives the test time to see the progress
    // display between the request and its answer.
    services.holdSignOut = true;
    openInStack(Type::ClassCode);
    container->leaveClassButton()->trigger();
    settle();
    ASSERT_EQ(popups().size(), 1);
    ASSERT_TRUE(clickButton(popups().first(), "Go!"));
    settle();
    EXPECT_EQ(services.calls.last(), "logout");
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::status(), "Signing out...");
    services.finishSignOut();
    settle();
    EXPECT_FALSE(ProgressHud::isVisible());
    ASSERT_EQ(eventNames(), QStringList{"signed out"});
    EXPECT_EQ(trackedEvents().first().properties.value("from").toString().toLower(), "class code");
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

TEST_F(NavContainerTopBarTest, AFailedSignOutFromTheClassShowsItsErrorAndStays) {
    services.holdSignOut = true;
    openInStack(Type::ClassCode);
    container->pressedLeaveClass();
    settle();
    ASSERT_TRUE(clickButton(popups().first(), "Go!"));
    settle();
    // On failure the error's own text replaces the progress message, the container stays on top,
    // and no "signed out" event is recorded.
    services.failSignOut(Error("AccountManager", 7, "The service could not be reached."));
    settle();
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Error);
    EXPECT_EQ(ProgressHud::status(), "The service could not be reached.");
    EXPECT_EQ(topOfStack(), container.data());
    EXPECT_TRUE(eventNames().isEmpty());
}

// Where each profile answer leaves the stack [first, sign-in choice, container]; the drawer goes.
TEST_F(NavContainerTopBarTest, ProfileAnswersCloseTheDrawerAndLeaveTheContainer) {
    // For each answer, first tells whether the stack goes back to its first screen or only to the
    // sign-in choice. Deleting the account goes all the way back, and only signing out calls the
    // service's logout.
    struct Row {
        void (NavContainerViewController::*answer)();
        const char* name;
        bool first;
        QStringList calls;
    };
    const Row rows[] = {{&NavContainerViewController::signInTapped, "sign in", false, {}},
                        {&NavContainerViewController::signOutTapped, "sign out", false, {"logout"}},
                        {&NavContainerViewController::didDeleteAccount, "deleted", true, {}}};
    for (const Row& row : rows) {
        openInStack();
        ASSERT_TRUE(container->performSegue("profileSegue"));
        settle();
        // The drawer may be deleted once it closes. The guarded pointer then turns null, so the
        // check below accepts a deleted drawer as well as one that is merely no longer presented.
        QPointer<DrawerNavigationController> drawer = container->drawerNavViewController();
        ASSERT_TRUE(drawer && drawer->isPresented());
        services.calls.clear();
        (container.data()->*row.answer)();
        settle();
        EXPECT_FALSE(drawer && drawer->isPresented()) << row.name;
        EXPECT_EQ(topOfStack(), row.first ? first.data() : signInChoice.data()) << row.name;
        // Leaving the screen also stops the polling, which is not part of the answer being tested,
        // so it is taken out before the exact comparison.
        services.calls.removeAll("polling off");
        EXPECT_EQ(services.calls, row.calls) << row.name;
        // Destroys this row's window and lets pending deletions run, so the next row opens a fresh
        // stack.
        window.reset();
        settle();
    }
}

TEST_F(NavContainerTopBarTest, AnExpiredSignInAsksOnceThenSignsOutAndGoesBack) {
    openInStack();
    ASSERT_TRUE(container->performSegue("profileSegue"));
    settle();
    QPointer<DrawerNavigationController> drawer = container->drawerNavViewController();
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    // The second notification arrives before anything has settled, as when several requests fail
    // together, and must not add a second popup.
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    ASSERT_EQ(popups().size(), 1);
    ASSERT_TRUE(clickButton(popups().first(), "Sign In"));
    settle();
    EXPECT_FALSE(drawer && drawer->isPresented()) << "the drawer is closed first";
    EXPECT_TRUE(services.calls.contains("logoutByTokenExpired"));
    EXPECT_EQ(topOfStack(), signInChoice.data());
    // The container no longer listens.
    services.calls.clear();
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    EXPECT_TRUE(popups().isEmpty());
}

// Mended: the popup is asked again once closed, and a drawer that already went does not hold
// the sign-out back.
TEST_F(NavContainerTopBarTest, AnExpiredSignInAsksAgainAfterThePopupClosedAndNeverWaitsForAClosedScreen) {
    openInStack();
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    ASSERT_EQ(popups().size(), 1);
    popups().first()->dismissViewAnimated(false);
    settle();
    EXPECT_EQ(container->popup(), nullptr);
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    ASSERT_EQ(popups().size(), 1);

    // The drawer is opened and closed while the popup is waiting. Signing in must then go ahead
    // without waiting for the end of a dismissal that has already happened.
    ASSERT_TRUE(container->performSegue("profileSegue"));
    settle();
    container->drawerNavViewController()->dismiss(false);
    settle();
    ASSERT_TRUE(clickButton(popups().first(), "Sign In"));
    settle();
    EXPECT_TRUE(services.calls.contains("logoutByTokenExpired"));
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

// A sheet the drawer's screen opened (a settings picker) goes with the drawer: nothing the
// container presented stays over the sign-in choice.
TEST_F(NavContainerTopBarTest, AnExpiredSignInClosesTheDrawerWithTheSheetItOpened) {
    openInStack();
    ASSERT_TRUE(container->performSegue("profileSegue"));
    settle();
    DrawerNavigationController* drawer = container->drawerNavViewController();
    ASSERT_TRUE(drawer);
    // The picker is presented by the drawer's screen and not by the container, so two controllers
    // are up, and closing the drawer has to take the picker with it.
    drawer->topViewController()->present(new FakeSection("Picker"), false);
    settle();
    ASSERT_EQ(window->presentations().presentedControllers().size(), 2);
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    ASSERT_TRUE(clickButton(popups().first(), "Sign In"));
    settle();
    EXPECT_TRUE(window->presentations().presentedControllers().isEmpty());
    EXPECT_TRUE(services.calls.contains("logoutByTokenExpired"));
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

TEST_F(NavContainerTopBarTest, AnExpiredSignInClosesTheDrivingScreenFirst) {
    openInStack();
    container->jumpToSection(container->driveButtonInfo().identifier.rawValue(), 0);
    settle();
    ASSERT_TRUE(container->drivingViewController());
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    ASSERT_TRUE(clickButton(popups().first(), "Sign In"));
    settle();
    EXPECT_EQ(presentedName(), "");
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

TEST_F(NavContainerTopBarTest, TheQrReaderOpensOnTheNextTurnWhenTheCameraMayBeUsed) {
    openContainer();
    container->pressedQRButton({});
    EXPECT_EQ(presentedName(), "") << "not within the tap";
    settle();
    EXPECT_EQ(presentedName(), "QR Code Reader");
}

TEST_F(NavContainerTopBarTest, AFirstScanAsksForTheCameraAndOpensTheReaderOnceGranted) {
    camera.status = CameraAuthorization::Status::NotDetermined;
    openContainer();
    container->didTapAtQRButton();
    settle();
    EXPECT_EQ(camera.requests, 1);
    EXPECT_EQ(presentedName(), "");
    // The status changes before the answer is given, so code that reads it again on being called
    // finds the permission granted.
    camera.status = CameraAuthorization::Status::Authorized;
    std::thread answer([&] { camera.pending(true); });  // the platform answers on a thread of its own
    // Joining first makes sure the callback has finished on its own thread; settle() then runs
    // whatever it handed over to this one.
    answer.join();
    settle();
    EXPECT_EQ(presentedName(), "QR Code Reader");
}

TEST_F(NavContainerTopBarTest, ADeniedCameraShowsTheAlertOnlyWithItsTextAndSettingsPage) {
    test::InstalledUrlOpener opener;
    camera.status = CameraAuthorization::Status::Denied;
    openContainer();
    container->pressedQRButton({});
    settle();
    GenericAlertViewController* alert = shownAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->headerLabel()->text(), "Camera Permissions are Disabled");
    EXPECT_EQ(alert->bodyLabel()->text(), *camera.usage);
    EXPECT_EQ(alert->cancelButton()->text(), "Cancel");
    alert->primaryButtonTapped();
    settle();
    EXPECT_EQ(opener.opened, QList<QUrl>{camera.settings});

    // The unary plus turns each captureless lambda into a plain function pointer. Without it the
    // two have different types and the braced list would not compile.
    for (auto strip : {+[](test::FakeCameraAuthorization& fake) { fake.usage.reset(); },
                       +[](test::FakeCameraAuthorization& fake) { fake.settings = QUrl(); }}) {
        // Both values are restored on each pass before one is stripped, so the first pass lacks
        // only the usage text and the second only the settings page. Either gap alone is enough to
        // suppress the alert.
        camera.usage = "Why";
        camera.settings = QUrl("settings:privacy/camera");
        camera.status = CameraAuthorization::Status::Restricted;
        strip(camera);
        container->pressedQRButton({});
        settle();
        EXPECT_EQ(shownAlert(), nullptr);
    }
}

TEST_F(NavContainerTopBarTest, TheFirmwareUpdateScreenFollowsTheProgressAndGoesAtTheEnd) {
    openContainer();
    ASSERT_TRUE(mainServices.firmwareProgress);
    // The first report creates the screen and the second reaches the same one, so one screen holds
    // both fractions.
    mainServices.firmwareProgress(0.1);
    mainServices.firmwareProgress(0.4);
    auto* screen = dynamic_cast<test::FakeFirmwareScreen*>(container->firmwareUpdateViewController());
    ASSERT_TRUE(screen);
    EXPECT_EQ(mainServices.firmwareScreensMade, 1);
    EXPECT_EQ(screen->fractions, (QList<double>{0.1, 0.4}));
    mainServices.firmwareCompletion();
    settle();
    EXPECT_EQ(container->firmwareUpdateViewController(), nullptr);
    EXPECT_FALSE(window->rootViewController()->presentedViewController());

    // A screen that went by itself is made anew by the next report.
    mainServices.firmwareProgress(0.2);
    container->firmwareUpdateViewController()->viewController()->dismiss(false);
    settle();
    // The count reaches three: one screen for the first two reports, one for 0.2, and another for
    // 0.3 because the screen before it was dismissed.
    mainServices.firmwareProgress(0.3);
    EXPECT_EQ(mainServices.firmwareScreensMade, 3);
}

TEST_F(NavContainerTopBarTest, AskingToSignInGoesBackToTheSignInChoice) {
    openInStack();
    NotificationCenter::defaultCenter().post(ToggleLoginNotification);
    settle();
    EXPECT_EQ(topOfStack(), signInChoice.data());
}

// The bar as the user sees it: the battery drawn white on the bar's blue, the class's name as
// the title for a class's learner.
TEST_F(NavContainerTopBarTest, Screenshots) {
    openInStack();
    postBattery({{"batteryLevel", 3}});
    settle();
    QToolButton* connect = container->connectButton();
    ASSERT_TRUE(connect->isVisible());
    const QImage guest = test::screenshot(*window, "nav-container-top-bar-guest");
    const QPoint battery = connect->mapTo(window.get(), connect->rect().center());
    int white = 0;
    // Samples 33 pixels along a horizontal line through the button's centre and counts those close
    // to white. At least four must match, which a bare blue bar would not give.
    for (int dx = -16; dx <= 16; ++dx)
        if (test::colorNear(test::pixel(guest, battery + QPoint(dx, 0)), Qt::white, 40)) ++white;
    EXPECT_GT(white, 3) << "the battery's picture is drawn";
    window.reset();
    settle();

    services.className = "Room 12";
    openInStack(Type::ClassCode);
    test::screenshot(*window, "nav-container-top-bar-class");
    NotificationCenter::defaultCenter().post(ServerManager_ExpiredAuthenticationNotification);
    settle();
    test::screenshot(*window, "nav-container-expired-session");
}

// A class code left on the device (a class-code session an account's sign-in replaced) never
// turns a teacher into the class's learner: the sections, the top bar and the title are the
// teacher's, and the announcements come as for any account.
TEST_F(NavContainerTopBarTest, AClassCodeLeftOnTheDeviceGivesATeacherTheTeachersScreens) {
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    // The account and the leftover class code are set before the container is made, and no login
    // type is handed to it. It has to work out for itself that the teacher's sign-in outweighs the
    // code.
    signedIn.signIn(Type::Teacher);
    signedIn.classCode = QStringLiteral("KQCC");
    services.className = QStringLiteral("Room 12");
    registerContainerScenes();
    container = SceneRegistry::shared().instantiateAs<NavContainerViewController>(Storyboard::mainName,
                                                                                  NavContainerViewController::sceneIdentifier);
    show(container, {1100, 760});
    settle();
    EXPECT_EQ(container->loginType(), Type::Teacher);
    EXPECT_EQ(namesOf(container->mainSectionNavViewController()->topLeftButtons().value()),
              (QStringList{"Home", "Activities", "Programs", "Classes", "Drive"}));
    EXPECT_EQ(itemNames(container->navigationItem()->leftItems()), (QStringList{"profileButton", "threeDModelButton", "connectButton"}));
    auto* title = qobject_cast<QLabel*>(container->navigationItem()->titleView());
    EXPECT_NE(title ? title->text() : QString(), "Room 12");
}

}  // namespace
}  // namespace kuldar
