/*
 * Drives AppDelegate from launch to the main screens, with recording doubles in place of its
 * services. The launch shows a splash while a chain of preload calls runs, then swaps in a
 * navigation stack that opens on the landing page; a guest login or a waiting program file puts
 * the main screens on top of it. The tests bring the delegate to one of these stages, hand it a
 * URL, a notification or a change of activity, and read what the doubles recorded. Queued steps
 * run in settle(), so a check made before it sees the state in between.
 */
#include "app/shell/startup/AppDelegate.h"

#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/shell/startup/StartupTestDoubles.h"
#include "tests/support/Screenshot.h"

#include "app/account/AccountManager.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/SceneRegistry.h"
#include "app/foundation/core/UserDefaultKey.h"
#include "app/ui/screens/ViewControllerPresentation.h"
#include "app/shell/startup/MainWindow.h"
#include "app/shell/startup/PDPowerManagement.h"
#include "app/shell/startup/SplashViewController.h"
#include "app/shell/startup/StartNavigationViewController.h"
#include "app/shell/startup/StartupScenes.h"

#include <QLabel>
#include <QTemporaryDir>

using namespace kuldar;
using kuldar::test::FakeMainScreen;
using kuldar::test::RecordingDeepLinks;
using kuldar::test::RecordingIdleTimer;
using kuldar::test::RecordingImporter;
using kuldar::test::RecordingPreload;
using kuldar::test::RecordingSignIn;

namespace {

// Gives each test a fresh delegate over its own doubles. The scene registry and the user defaults
// are shared by the process, so both SetUp() and TearDown() clear what the tests leave in them.
class AppDelegateTest : public test::ScreensFixture {
protected:
    void SetUp() override {
        test::ScreensFixture::SetUp();
        forgetTheLastVisit();
        Analytics::setShared(test::launchVocabulary());
        SceneRegistry::shared().clear();
        StartupScenes::registerScenes(SceneRegistry::shared());
        // The main screens are a fake that keeps a list of the checks it was asked to make. The
        // tests recognise it by its type and read that list.
        SceneRegistry::shared().registerScene(QStringLiteral("Main"), QStringLiteral("NewMain"), [] { return new FakeMainScreen; });
        // The accounts' landing page stands here as a plain screen of its scene.
        SceneRegistry::shared().registerScene(QStringLiteral("Onboarding"), landingScene, [] { return new ViewController; });
        // The delegate gets the addresses of the fixture's members, not copies, so a test can
        // change a double after this point, for instance by setting `held` before the launch. The
        // two lambdas only count their calls.
        delegate = std::make_unique<AppDelegate>(AppDelegateServices{
            &preload, &importer, &deepLinks, &signIn, &idleTimer, [this] { ++disconnects; },
            [this] {
                ++powerRequests;
                return nullptr;
            }});
    }
    void TearDown() override {
        // The delegate goes first, while the doubles it points to, the scenes and the base fixture
        // are all still there.
        delegate.reset();
        forgetTheLastVisit();
        SceneRegistry::shared().clear();
        test::ScreensFixture::TearDown();
    }

    // Launches and runs the chain to its end: the onboarding flow is on screen.
    void launchToOnboarding() {
        // A failed ASSERT returns from this helper only; the calling test carries on, so later
        // failures may merely follow from this one.
        delegate->didFinishLaunching();
        settle();
        ASSERT_TRUE(delegate->hasFinishedPreload());
    }
    static void forgetTheLastVisit() {
        UserDefaults::standard().remove(AccountManager::guestLoginKey);
    }
    StartNavigationViewController* startStack() const {
        // Null as long as the splash is the root, because the cast fails. topScreen() and
        // landingOnTop() build on that and answer null and false during the splash.
        return qobject_cast<StartNavigationViewController*>(delegate->window()->rootViewController());
    }
    ViewController* topScreen() const { return startStack() ? startStack()->topViewController() : nullptr; }
    bool landingOnTop() const { return topScreen() && topScreen()->sceneIdentifier() == landingScene; }
    // What the landing flow's guest path ends with.
    void continueAsGuest() {
        // Needs launchToOnboarding() first, since the main screens are started from the landing
        // page.
        ASSERT_TRUE(landingOnTop());
        AccountManager::sharedInstance().loginAsGuest();
        startMainStoryboard(*topScreen());
        settle();
        ASSERT_TRUE(dynamic_cast<FakeMainScreen*>(topScreen()));
    }

    static inline const QString landingScene = QStringLiteral("OnboardingLanding");
    RecordingPreload preload;
    RecordingImporter importer;
    RecordingDeepLinks deepLinks;
    RecordingSignIn signIn;
    RecordingIdleTimer idleTimer;
    int disconnects = 0;
    int powerRequests = 0;
    // Declared after the doubles, so it would be destroyed before them even without the reset in
    // TearDown().
    std::unique_ptr<AppDelegate> delegate;
};

}  // namespace

// The window shows the splash at once; the chain starts on the next turn, and the splash gives
// way to the onboarding flow only once the chain's last link has settled.
TEST_F(AppDelegateTest, TheSplashStaysUntilTheChainHasEndedThenTheOnboardingFlowFollows) {
    // A call named in `held` stays unanswered until the test settles it, which stops the chain at
    // that link. It must be set before the first settle(), when the chain starts.
    preload.held = {"loadUserPrograms"};
    EXPECT_TRUE(delegate->didFinishLaunching());
    MainWindow* window = delegate->window();
    ASSERT_TRUE(window);
    EXPECT_TRUE(window->isVisible());
    EXPECT_EQ(Window::keyWindow(), window);
    auto* splash = qobject_cast<SplashViewController*>(window->rootViewController());
    ASSERT_TRUE(splash);
    EXPECT_EQ(powerRequests, 1) << "power notifications are registered at launch";
    EXPECT_TRUE(preload.calls.isEmpty()) << "the chain waits for the next turn";

    settle();
    EXPECT_TRUE(preload.isWaitingFor("loadUserPrograms"));
    EXPECT_EQ(window->rootViewController(), splash);
    EXPECT_TRUE(splash->isAnimating());
    test::screenshot(*window, "startup-splash");
    advance(5);
    EXPECT_EQ(window->rootViewController(), splash) << "the splash has no time limit of its own";

    // A failed link counts as settled too: the app goes on to the onboarding flow instead of
    // staying on the splash.
    preload.settle("loadUserPrograms", RecordingPreload::Outcome::Failure);
    // The answer alone does not replace the splash; the rest of the chain is queued and runs in
    // the settle() below.
    EXPECT_EQ(window->rootViewController(), splash);
    settle();
    EXPECT_TRUE(delegate->hasFinishedPreload());
    ASSERT_TRUE(startStack());
    EXPECT_TRUE(landingOnTop()) << "the stack opens on the landing page's scene";
    EXPECT_EQ(preload.events.size(), 1u);
    EXPECT_EQ(preload.launchCount, 1u);
    EXPECT_EQ(queue.pendingCount(), 0u) << "the splash's loop ended with it";
}

TEST_F(AppDelegateTest, TheWindowTakesTheStoredTheme) {
    UserDefaults::standard().setInteger(rawValue(UserDefaultKey::theme), 1);
    // Runs after the number is stored and before the launch, so that the new window already finds
    // the theme; 1 comes out as the dark style.
    ThemeManager::shared().setDefaults();
    delegate->didFinishLaunching();
    EXPECT_EQ(delegate->window()->overrideUserInterfaceStyle(), InterfaceStyle::Dark);
}

TEST_F(AppDelegateTest, TheGuestGoesOnToTheMainScreensPlaceholder) {
    launchToOnboarding();
    continueAsGuest();
    EXPECT_FALSE(startStack()->isNavigationBarHidden());
    test::screenshot(*delegate->window(), "startup-new-main");
}

TEST_F(AppDelegateTest, TheRobotIsDisconnectedWhenTheComputerIsAboutToSleep) {
    launchToOnboarding();
    NotificationCenter::defaultCenter().post(PDPowerManagementNotification, nullptr, {{PDPowerManagementMessage, 3}});
    EXPECT_EQ(disconnects, 0) << "waking changes nothing";
    // The disconnect happens while the notification is being posted. The count is read without
    // settle(), so putting that work on the queue would break this test.
    NotificationCenter::defaultCenter().post(PDPowerManagementNotification, nullptr, {{PDPowerManagementMessage, 1}});
    EXPECT_EQ(disconnects, 1);
}

// Only local ".lab" files reach the importer: deep links and sign-in callbacks are no programs.
TEST_F(AppDelegateTest, OnlyProgramFilesReachTheImporter) {
    launchToOnboarding();
    // Each URL misses a condition: the first three are neither local nor program files, the
    // picture is local but has the wrong ending, and the last has the right ending but lies on a
    // server.
    const QUrl urls[] = {
        QUrl("kuldar-quev://www.example.org/remixes/12"),
        QUrl("com.googleusercontent.apps.test:/oauth?code=1"),
        QUrl("https://www.example.org/remixes/12"),
        QUrl::fromLocalFile("/tmp/picture.png"),
        QUrl("https://www.example.org/trov.lab"),
    };
    for (const QUrl& url : urls) delegate->openURL(url);
    EXPECT_TRUE(importer.imported.isEmpty());
    // The ending is compared without regard to case, and the URL reaches the importer unchanged,
    // space included.
    const QUrl program = QUrl::fromLocalFile("/tmp/Drive Square.LAB");
    delegate->openURL(program);
    EXPECT_EQ(importer.imported, (QList<QUrl>{program}));
    // Five URLs from the array and the program file make six.
    EXPECT_EQ(signIn.googleUrls.size(), std::size(urls) + 1) << "every URL is offered to the sign-in handler";
}

// With the onboarding flow showing, a waiting program file brings up the main screens; with
// them on top, they are asked to look for it.
TEST_F(AppDelegateTest, AProgramFileOpensTheMainScreensOrIsCheckedByThem) {
    launchToOnboarding();
    // The importer double now reports a waiting file. No guest login takes place in this test, so
    // it is the file alone that brings up the main screens.
    importer.programWaiting = true;
    delegate->openURL(QUrl::fromLocalFile("/tmp/square.lab"));
    settle();
    auto* main = dynamic_cast<FakeMainScreen*>(topScreen());
    ASSERT_TRUE(main);
    // The first opening may already have left checks behind, so only entries added from here on
    // count for the second one.
    const qsizetype before = main->checks.size();
    delegate->openURL(QUrl::fromLocalFile("/tmp/square.lab"));
    settle();
    EXPECT_EQ(topScreen(), main) << "checked, not pushed again";
    EXPECT_TRUE(main->checks.mid(before).contains("import"));
}

TEST_F(AppDelegateTest, AFileOpenedDuringTheSplashWaitsForTheMainScreens) {
    // Keeps the chain unfinished, so the splash is still the root when the file arrives although
    // the importer already has a program waiting.
    preload.held = {"downloadConfig"};
    delegate->didFinishLaunching();
    settle();
    importer.programWaiting = true;
    delegate->openURL(QUrl::fromLocalFile("/tmp/square.lab"));
    EXPECT_TRUE(qobject_cast<SplashViewController*>(delegate->window()->rootViewController()));
}

// A deep link closes what is presented over the root and has the main screens check it; the
// same link continued from a web page closes nothing.
TEST_F(AppDelegateTest, ADeepLinkClosesPresentedScreensAWebPageDoesNot) {
    launchToOnboarding();
    continueAsGuest();
    auto* main = dynamic_cast<FakeMainScreen*>(topScreen());
    // Marks the end of the checks made so far, so that mid(before) further down looks only at new
    // ones.
    const qsizetype before = main->checks.size();

    main->present(new ViewController, false);
    settle();
    // True means that the link was recognised. Here the result comes from parsing the link,
    // whereas openURL() below answers with the sign-in handler's result.
    EXPECT_TRUE(delegate->continueUserActivity(QUrl("https://www.example.org/remixes/12")));
    settle();
    EXPECT_TRUE(main->presentedViewController()) << "a web page closes nothing";
    EXPECT_EQ(main->checks.size(), before) << "the presented screen is on top, not the main screens";

    // False although the link is parsed and acted on, because the sign-in handler does not claim
    // it.
    EXPECT_FALSE(delegate->openURL(QUrl("kuldar-quev://www.example.org/remixes/12")));
    settle();
    EXPECT_FALSE(main->presentedViewController());
    // Closing the presented screen puts the main screens back on top, which is what lets them be
    // checked now.
    EXPECT_TRUE(main->checks.mid(before).contains("deep link"));
    EXPECT_EQ(deepLinks.parsed.size(), 2);
}

TEST_F(AppDelegateTest, AWebPageWithTheMainScreensOnTopIsCheckedAtOnce) {
    launchToOnboarding();
    continueAsGuest();
    auto* main = dynamic_cast<FakeMainScreen*>(topScreen());
    const qsizetype before = main->checks.size();
    // No settle() before the next check: with the main screens on top, the request reaches them
    // within this call.
    EXPECT_FALSE(delegate->continueUserActivity(QUrl("https://www.example.org/about")));
    EXPECT_TRUE(main->checks.mid(before).contains("deep link")) << "checked even when nothing was parsed";
}

TEST_F(AppDelegateTest, TheSignInHandlerDecidesTheAnswer) {
    launchToOnboarding();
    // The answer is the handler's: yes to the Google callback, no to an address that it does not
    // know.
    EXPECT_TRUE(delegate->openURL(QUrl("com.googleusercontent.apps.test:/oauth?code=1")));
    EXPECT_FALSE(delegate->openURL(QUrl("mailto:someone@example.org")));
}

// URLs from the command line: https links are web pages, everything else is opened.
TEST_F(AppDelegateTest, LaunchUrlsAreOpenedByKind) {
    launchToOnboarding();
    delegate->openURLs({"https://www.example.org/remixes/3", "file:///tmp/a.lab", "kuldar-quev://h/remixes/4", "::"});
    // The web page, the file and the custom link are all tried as deep links, which makes three;
    // "::" is not a valid URL and is dropped. Without the web page, two are left for the sign-in
    // handler below.
    EXPECT_EQ(deepLinks.parsed.size(), 3);
    EXPECT_EQ(signIn.googleUrls.size(), 2) << "web pages do not reach the sign-in handler";
}

TEST_F(AppDelegateTest, TheScreenSaverStaysAwayWhileActiveAndAHalfDoneCleverSignInEnds) {
    // Works without a launch, since these two calls need only the idle timer and the sign-in
    // service.
    delegate->applicationDidBecomeActive();
    delegate->applicationWillResignActive();
    EXPECT_EQ(idleTimer.states, (QList<bool>{true, false}));
    // Going inactive does not normally log out of Clever; only a sign-in left half done is ended,
    // as the second call shows.
    EXPECT_EQ(signIn.cleverLogouts, 0);
    signIn.cleverHalfDone = true;
    delegate->applicationWillResignActive();
    EXPECT_EQ(signIn.cleverLogouts, 1);
}

TEST_F(AppDelegateTest, TheWindowTurnsToLandscapeOnlyOnTheTabletIdiom) {
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), InterfaceOrientationMaskLandscape);
    // From here on the same delegate answers for a phone, where it allows every direction but
    // upside down. The narrower limit then comes from the navigation stack.
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    EXPECT_EQ(delegate->supportedInterfaceOrientationsForWindow(), InterfaceOrientationMaskAllButUpsideDown);
    // The delegate has not been launched and has no stack yet, so the test makes its own. On the
    // phone the stack holds to portrait and lets go of it only while a video fills the screen.
    StartNavigationViewController stack;
    stack.setIsVideoPlayingInFullscreen(true);
    EXPECT_EQ(stack.supportedInterfaceOrientations(), InterfaceOrientationMaskAllButUpsideDown);
    stack.setIsVideoPlayingInFullscreen(false);
    EXPECT_EQ(stack.supportedInterfaceOrientations(), InterfaceOrientationMaskPortrait);
}
