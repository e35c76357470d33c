/*
 * Builds real screen hierarchies in the fixture's window, calls the free functions that find,
 * close or replace presented screens, and reads the hierarchy back. Most presentations are made
 * without animation so that the next line can check them, and settle() runs before checks on what
 * a dismissal or a new root leaves behind. Scenes go into the one shared registry, which is
 * emptied after each test. Where an object should be destroyed, the test holds a QPointer and
 * delivers the deferred deletions itself.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/support/Screenshot.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/PlaceholderScreen.h"
#include "app/platform/SceneRegistry.h"
#include "app/ui/screens/InternalWindow.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/PresentSensorViewController.h"
#include "app/ui/screens/ViewControllerPresentation.h"

#include <QAbstractButton>
#include <QLabel>
#include <QPointer>
#include <QVBoxLayout>

namespace kuldar {
namespace {

using test::PageScreen;

class PresentationHelpers : public test::ScreensFixture {
protected:
    // The registry is shared by the whole process, so a scene registered in one test would still
    // be found by the next if it were not cleared here.
    void TearDown() override {
        SceneRegistry::shared().clear();
        ScreensFixture::TearDown();
    }
};

TEST_F(PresentationHelpers, TheTopmostScreenToPresentFrom) {
    auto* home = new PageScreen;
    auto* stack = new NavigationController(home);
    show(stack, {800, 600});
    EXPECT_EQ(rootViewControllerFrom(stack), home);
    EXPECT_EQ(rootViewControllerFrom(home), home);
    EXPECT_EQ(rootViewController(), home) << "of the key window";
    EXPECT_EQ(rootOrModalViewControllerFrom(stack), home) << "nothing presented";

    auto* modal = new PageScreen;
    // The stack itself presents here, while further down it is home, a screen inside the stack.
    // The lookup starts from the stack both times and has to find either.
    stack->present(modal, false);
    EXPECT_EQ(rootOrModalViewControllerFrom(stack), modal) << "a stack presenting a screen gives that screen";
    modal->dismiss(false);
    // Lets the dismissal finish, so that the stack presents nothing when home presents the next
    // screen.
    settle();

    auto* presentedStack = new NavigationController(new PageScreen);
    home->present(presentedStack, false);
    EXPECT_EQ(rootOrModalViewControllerFrom(stack), presentedStack) << "a presented stack with nothing above gives itself";
    auto* card = new PageScreen;
    // The card hangs two presentations deep: home presents the stack and the stack's top screen
    // presents the card. A lookup that stopped at the first presented controller would answer
    // presentedStack.
    presentedStack->topViewController()->present(card, false);
    EXPECT_EQ(rootOrModalViewController(), card) << "through the presented stack's top";
    EXPECT_EQ(rootOrModalViewControllerFrom(nullptr), nullptr);
}

TEST_F(PresentationHelpers, ClosingEveryModalLevelLeavesTheRootWithOneAnimatedDismissal) {
    auto* home = new PageScreen;
    show(home, {800, 600});
    auto* first = new PageScreen;
    auto* second = new PageScreen;
    auto* third = new PageScreen;
    home->present(first, false);
    first->present(second, false);
    second->present(third, false);
    // Drops the requests recorded so far, so that the count below covers the closing alone.
    Animator::clearRequests();
    // Called on the deepest level: home presents first, first presents second, second presents
    // third. Three levels go but a single animation is requested, so the levels are not animated
    // away one by one.
    closeAllPresentingViewControllers(*third);
    settle();
    EXPECT_EQ(home->presentedViewController(), nullptr);
    EXPECT_EQ(Animator::requests().size(), 1);
    closeAllPresentingViewControllers(*home);  // nothing presents it
    EXPECT_TRUE(home->isVisible());

    // The earlier screens were dismissed above, so the pointers take new ones instead of
    // presenting the old again.
    home->present(first = new PageScreen, false);
    first->present(second = new PageScreen, false);
    // Works from the other end: it is given the presenter, not the presented screen, and clears
    // what lies above it.
    closeAllPresentedViewControllers(*home);
    settle();
    EXPECT_EQ(home->presentedViewController(), nullptr) << "every level, not only the top one";
}

TEST_F(PresentationHelpers, OnlyADeclaredSegueCanBePerformed) {
    SceneRegistry& scenes = SceneRegistry::shared();
    scenes.registerScene("Tests", "List", [] { return new PageScreen; });
    // No scene named "Details" is registered, yet the check below succeeds: it asks whether the
    // segue is declared, not whether its destination exists.
    scenes.addSegue("Tests", "List", SegueTemplate::modal("ShowDetails", "Details"));
    auto* list = scenes.instantiate("Tests", "List");
    show(list, {800, 600});
    EXPECT_TRUE(canPerformSegueWithIdentifier(*list, "ShowDetails"));
    // Identifiers are compared with their case, so a different first letter is a different segue.
    EXPECT_FALSE(canPerformSegueWithIdentifier(*list, "showDetails"));
    EXPECT_FALSE(canPerformSegueWithIdentifier(*list, "Missing"));
    EXPECT_FALSE(list->performSegue("Missing"));
    EXPECT_EQ(list->presentedViewController(), nullptr);
    // Made directly and not by the registry, so it belongs to no scene whose segues could be
    // searched.
    PageScreen plain;
    EXPECT_FALSE(canPerformSegueWithIdentifier(plain, "ShowDetails")) << "not made from a scene";
}

TEST_F(PresentationHelpers, TheMainScreensArePushedInsideAStack) {
    SceneRegistry::shared().registerScene("Main", "NewMain", [] { return new PlaceholderScreen("NewMain", ""); });
    auto* signIn = new PageScreen;
    // The bar is hidden when this screen appears, so finding it visible at the end shows that
    // entering the main screens brought it back.
    signIn->hidesBarWhenAppearing = true;
    auto* stack = new NavigationController(signIn);
    show(stack, {800, 600});
    signIn->present(new PageScreen, false);
    startMainStoryboard(*signIn);
    settle();
    EXPECT_FALSE(stack->isNavigationBarHidden());
    // The sign-in screen stays at the bottom and the new scene lies on top of it, hence two.
    // Outside a stack the next test expects the scene "MainNav" as the root instead.
    ASSERT_EQ(stack->viewControllers().size(), 2);
    EXPECT_EQ(stack->topViewController()->sceneIdentifier(), "NewMain");
    EXPECT_EQ(signIn->presentedViewController(), nullptr) << "the old root's presentations are closed";
}

TEST_F(PresentationHelpers, OutsideAStackTheMainScreensReplaceTheRootWithACrossFade) {
    SceneRegistry::shared().registerScene("Main", "MainNav", [] { return new NavigationController(new PageScreen); });
    // A QPointer turns null when its object is destroyed, which tells a deleted screen from one
    // that is merely hidden.
    QPointer<PageScreen> onboarding = new PageScreen;
    show(onboarding, {800, 600});
    QPointer<ViewController> sheet = new PageScreen;
    onboarding->present(sheet, false);
    Animator::clearRequests();
    startMainStoryboard(*onboarding);
    settle();
    // deleteLater() only posts an event. Delivering those events here makes the deletions happen
    // before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_EQ(window->rootViewController()->sceneIdentifier(), "MainNav");
    EXPECT_TRUE(onboarding.isNull() && sheet.isNull()) << "the old root and what it presented are gone";
    // Stops the test unless there is exactly one request, since the next line reads the first
    // entry.
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests()[0].duration, 0.2);
}

TEST_F(PresentationHelpers, AFullWindowScreenLiesInAnOverlayAboveEverything) {
    auto* home = new PageScreen(std::nullopt, QStringLiteral("Home"));
    show(new NavigationController(home), {800, 600});
    home->present(new PageScreen, false);  // covered too
    // Forgets the views reported while the hierarchy was built, so that the later check sees what
    // the overlay causes.
    takeScreenViews();

    auto* sensor = new PageScreen(test::drivingPage(), QStringLiteral("Sensor"));
    auto* label = new QLabel(QStringLiteral("Live sensor data"), sensor);
    (new QVBoxLayout(sensor))->addWidget(label, 0, Qt::AlignCenter);
    sensor->presentInInternalWindow();
    settle();
    QPointer<Window> overlay = sensor->presentingWindow();
    ASSERT_TRUE(overlay);
    EXPECT_EQ(overlay->parentWidget(), window.get()) << "inside the main window, not a window of the system";
    // A child's geometry is relative to its parent, so it equals the window's rect, not the
    // window's own geometry, when the overlay covers it fully.
    EXPECT_EQ(overlay->geometry(), window->rect());
    EXPECT_EQ(Window::keyWindow(), overlay.data());
    EXPECT_NE(qobject_cast<PresentSensorViewController*>(overlay->rootViewController()), nullptr);
    // The sensor screen is not the overlay's root: the root presents a navigation stack, and the
    // sensor screen is on top of that.
    auto* stack = qobject_cast<NavigationController*>(overlay->rootViewController()->presentedViewController());
    ASSERT_NE(stack, nullptr);
    EXPECT_EQ(stack->topViewController(), sensor);
    EXPECT_TRUE(sensor->isVisible());
    EXPECT_EQ(takeScreenViews(), QStringList{"Page driving Viewed"});
    test::screenshot(*window, QStringLiteral("internal-window"));

    sensor->dismissInInternalWindow();
    // These checks come before settle(): the overlay is hidden and the main window is key again as
    // soon as the call returns. Only the destruction waits for the deferred deletions.
    EXPECT_EQ(sensor->presentingWindow(), nullptr);
    EXPECT_FALSE(overlay->isVisible());
    EXPECT_EQ(Window::keyWindow(), window.get());
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());

    // Its back button takes the overlay along, or the overlay would swallow every click.
    auto* again = new PageScreen(std::nullopt, QStringLiteral("Sensor"));
    again->presentInInternalWindow();
    settle();
    overlay = again->presentingWindow();
    ASSERT_EQ(again->navigationItem()->leftItems().size(), 1);
    // The back button is the custom widget of the bar item, so the click goes to that widget and
    // not to the item.
    auto* back = qobject_cast<QAbstractButton*>(again->navigationItem()->leftItems()[0]->customWidget());
    ASSERT_NE(back, nullptr);
    back->click();
    settle();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    EXPECT_EQ(Window::keyWindow(), window.get());
}

}  // namespace
}  // namespace kuldar
