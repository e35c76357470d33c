/*
 * Checks what a screen receives from the application's defaults: a visible navigation bar at each
 * appearance, a themed back button as its left item, and helpers that add closing and driving
 * items. Screens are put on real stacks, back buttons are pressed by clicks in the window, and bar
 * items are triggered directly. The results are read from the stack, the navigation item and the
 * presses that PageScreen records.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"
#include "tests/support/Click.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/NotificationCenter.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/screens/ThemeManager.h"
#include "app/ui/screens/ViewControllerBarItems.h"
#include "app/ui/kit/views/Button.h"

#include <QPointer>

namespace kuldar {
namespace {

using test::PageScreen;

class ScreenDefaults : public test::ScreensFixture {
protected:
    // Null unless there is exactly one left item and its widget is a Button, so one assertion in
    // the caller covers a missing item, an extra one and a wrong kind of widget.
    static Button* themedBackButton(ViewController& screen) {
        const QList<BarButtonItem*> left = screen.navigationItem()->leftItems();
        return left.size() == 1 ? qobject_cast<Button*>(left.first()->customWidget()) : nullptr;
    }
    // The click is aimed at a point of the window, so the centre of the widget is first mapped to
    // window coordinates.
    void clickOn(QWidget& widget) {
        test::clickAt(*window, widget.mapTo(window.get(), widget.rect().center()));
        settle();
    }
};

TEST_F(ScreenDefaults, EveryAppearanceShowsTheBarThatAnEarlierScreenHid) {
    auto* root = new PageScreen(std::nullopt, QStringLiteral("Home"));
    // The root hides the bar after the base class has run its own viewWillAppear. Details does
    // not, so for it the default of showing the bar stands.
    root->hidesBarWhenAppearing = true;
    auto* stack = new NavigationController(root);
    show(stack, {800, 600});
    EXPECT_TRUE(stack->isNavigationBarHidden());
    stack->pushViewController(new PageScreen(std::nullopt, QStringLiteral("Details")), true);
    EXPECT_FALSE(stack->isNavigationBarHidden());
    stack->popViewController(true);
    // The pop makes the root appear again, which runs its viewWillAppear and hides the bar once
    // more.
    EXPECT_TRUE(stack->isNavigationBarHidden());
}

TEST_F(ScreenDefaults, TheThemedBackButtonPopsFirstThenTellsTheScreen) {
    auto* stack = new NavigationController(new PageScreen(std::nullopt, QStringLiteral("Home")));
    show(stack, {800, 600});
    QStringList presses;
    QPointer<PageScreen> details = new PageScreen(std::nullopt, QStringLiteral("Details"));
    // The list belongs to the test and not to the screen, so it can still be read after the screen
    // was popped.
    details->backPresses = &presses;
    stack->pushViewController(details, false);
    settle();
    Button* back = themedBackButton(*details);
    ASSERT_NE(back, nullptr);
    // The themed button takes the place of the standard one, which is hidden so that the bar does
    // not show two.
    EXPECT_TRUE(details->navigationItem()->hidesBackButton());
    EXPECT_EQ(details->title(), QStringLiteral("Details"));
    EXPECT_EQ(back->size(), QSize(28, 28)) << "the image's size";
    ASSERT_EQ(stack->navigationBar()->leftWidgets().value(0), back);

    Animator::clearRequests();
    clickOn(*back);
    // PageScreen records the size of its stack, or "outside" when it has none. Had the press been
    // reported before the pop, the entry would be "2".
    EXPECT_EQ(presses, QStringList{"outside"}) << "popped before it hears the press";
    EXPECT_EQ(stack->viewControllers().size(), 1);
    EXPECT_TRUE(Animator::requests().isEmpty()) << "popped without animation";
}

TEST_F(ScreenDefaults, TheBackButtonOfAPresentedStacksRootClosesThatStack) {
    auto* home = new PageScreen(std::nullopt, QStringLiteral("Home"));
    show(new NavigationController(home), {800, 600});
    // This is the only screen of its stack, so there is nothing to pop and the button has to
    // dismiss the stack as a whole.
    auto* presentedRoot = new PageScreen(std::nullopt, QStringLiteral("Robots"));
    home->present(new NavigationController(presentedRoot), false);
    settle();
    Button* back = themedBackButton(*presentedRoot);
    ASSERT_NE(back, nullptr);
    clickOn(*back);
    EXPECT_EQ(home->presentedViewController(), nullptr);
}

TEST_F(ScreenDefaults, WithoutTheImageTheStandardBackButtonStays) {
    auto* stack = new NavigationController(new PageScreen);
    auto* screen = new PageScreen;
    stack->pushViewController(screen, false);
    // Resets the item, so that a left item or a hidden back button found below could only come
    // from the direct calls.
    screen->navigationItem()->setLeftItems({});
    screen->navigationItem()->setHidesBackButton(false);
    ThemeManager::setBackButtonWithImageName(QStringLiteral("no_such_image"), stack, screen, Qt::white);
    EXPECT_TRUE(screen->navigationItem()->leftItems().isEmpty());
    EXPECT_FALSE(screen->navigationItem()->hidesBackButton());
    ThemeManager::setBackButtonWithImageName(QStringLiteral("back_onboarding"), stack, nullptr, Qt::white);
    EXPECT_TRUE(screen->navigationItem()->leftItems().isEmpty()) << "nothing without a screen";
    // This stack is never shown in a window, so the test deletes it itself.
    delete stack;
}

TEST_F(ScreenDefaults, BarItemsCloseAndDrive) {
    auto* home = new PageScreen;
    show(new NavigationController(home), {800, 600});
    auto* sheet = new PageScreen;
    auto* share = BarButtonItem::text(QStringLiteral("Share"), [] {});
    sheet->navigationItem()->setRightItems({share});
    home->present(new NavigationController(sheet), false);

    addDriveBarButtonItem(*sheet);
    const QList<BarButtonItem*> right = sheet->navigationItem()->rightItems();
    ASSERT_EQ(right.size(), 2);
    // The drive item goes in front at index 0, and the item that was already there is kept and
    // moves to index 1.
    EXPECT_EQ(right[1], share);
    EXPECT_EQ(right[0]->kind(), BarButtonItem::Kind::Image);
    EXPECT_FALSE(right[0]->icon().isNull()) << "the bundle's icDrive";
    int drives = 0;
    NotificationCenter::defaultCenter().addObserver(ToggleDriveNotification, sheet, [&](const Notification& notice) {
        ++drives;
        EXPECT_EQ(notice.sender, nullptr);
    });
    right[0]->trigger();
    EXPECT_EQ(drives, 1);

    addCloseBarButtonItem(*sheet);
    const QList<BarButtonItem*> left = sheet->navigationItem()->leftItems();
    ASSERT_EQ(left.size(), 1);
    EXPECT_EQ(left[0]->style(), BarButtonItem::Style::Done);
    EXPECT_FALSE(left[0]->icon().isNull()) << "the bundle's close";
    hideBackButton(*sheet);
    EXPECT_TRUE(sheet->navigationItem()->leftItems().isEmpty());
    // hideBackButton removed all left items, the close item among them, so it has to be added
    // again before it can be triggered.
    addCloseBarButtonItem(*sheet);
    // The sheet is the root of the presented stack, so closing it must leave home presenting
    // nothing.
    sheet->navigationItem()->leftItems()[0]->trigger();
    settle();
    EXPECT_EQ(home->presentedViewController(), nullptr);

    dismissTapped(*home);  // nothing presents it
    EXPECT_TRUE(home->isVisible());
}

}  // namespace
}  // namespace kuldar
