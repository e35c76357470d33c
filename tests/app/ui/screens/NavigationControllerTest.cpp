/*
 * Checks what NavigationController adds to or keeps from the platform's stack: page view reports,
 * pop results, exclusive touch on bar buttons, bar colours and rotation. The tests mostly show a
 * stack in a window, change it and read the effect from the recorded page views, the bar or the
 * returned screens. The rotation test builds its stacks without showing them, as it just asks them
 * questions.
 */
#include "tests/app/ui/screens/ScreensFixture.h"
#include "tests/app/ui/screens/TestScreens.h"

#include "app/platform/BarButtonItem.h"
#include "app/platform/NavigationBar.h"
#include "app/platform/NavigationItem.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/TrovColor.h"

#include <functional>

namespace kuldar {
namespace {

using test::PageScreen;

class NavigationControllerTest : public test::ScreensFixture {
protected:
    // The controller is shown in the fixture's window, so its appearance happens before a test
    // makes its first change.
    NavigationController* showStack(ViewController* root) {
        auto* stack = new NavigationController(root);
        show(stack, {800, 600});
        return stack;
    }
};

TEST_F(NavigationControllerTest, EveryStackChangeReportsOneScreenViewOfTheNewTop) {
    NavigationController* stack = showStack(new PageScreen(test::settingsPage()));
    // Takes the report of the first appearance out of the record, so that it doesn't count towards
    // the first step.
    EXPECT_EQ(takeScreenViews(), QStringList{"Page settings Viewed"}) << "the stack's appearance";

    // Kept in a variable because a later step pops back to this very screen.
    auto* programs = new PageScreen(test::myProgramsPage());
    struct Step {
        const char* change;
        std::function<void()> run;
        QStringList views;
    };
    // The steps build on one another and can't be reordered. After three pushes the pop uncovers
    // the screen without a page, so nothing is reported; popping on to the programs screen reports
    // that page a second time. The pop to the root then reports settings again.
    const std::vector<Step> steps{
        {"push", [&] { stack->pushViewController(programs, true); }, {"Page my programs Viewed"}},
        {"push of a screen without a page", [&] { stack->pushViewController(new PageScreen, true); }, {}},
        {"push of a plain screen", [&] { stack->pushViewController(new ViewController, false); }, {}},
        {"pop", [&] { stack->popViewController(true); }, {}},
        {"pop to", [&] { stack->popToViewController(programs, true); }, {"Page my programs Viewed"}},
        {"push with completion", [&] { stack->pushViewController(new PageScreen(test::drivingPage()), true, [] {}); },
         {"Page driving Viewed"}},
        {"pop to root", [&] { stack->popToRootViewController(false); }, {"Page settings Viewed"}},
        {"replacement", [&] { stack->setViewControllers({new PageScreen(test::drivingPage())}, true); },
         {"Page driving Viewed"}},
    };
    for (const Step& step : steps) {
        step.run();
        // Some steps are animated, so the stack has to come to rest before the reports are
        // collected.
        settle();
        EXPECT_EQ(takeScreenViews(), step.views) << step.change;
    }
}

TEST_F(NavigationControllerTest, PopsAnswerWhatThePlatformRemoved) {
    auto* root = new PageScreen;
    NavigationController* stack = showStack(root);
    auto* second = new PageScreen;
    auto* third = new PageScreen;
    stack->pushViewController(second, false);
    stack->pushViewController(third, false);
    EXPECT_EQ(stack->popViewController(false), third);
    // The earlier third screen has been popped, so the variable is pointed at a new one for the
    // next comparison.
    stack->pushViewController(third = new PageScreen, false);
    // The removed screens are listed from the bottom up, and the root isn't among them.
    EXPECT_EQ(stack->popToRootViewController(false), (QList<ViewController*>{second, third}));
    // With just the root left, both kinds of pop remove nothing: one answers an empty list, the
    // other null.
    EXPECT_TRUE(stack->popToRootViewController(false).isEmpty());
    EXPECT_EQ(stack->popViewController(false), nullptr);
}

TEST_F(NavigationControllerTest, BarButtonsTakeOneTouchAtATime) {
    auto* root = new PageScreen(std::nullopt, QStringLiteral("Robots"));
    root->navigationItem()->setRightItems({BarButtonItem::text(QStringLiteral("Edit"), [] {})});
    NavigationController* stack = showStack(root);
    // Hiding the bar and showing it again checks that its buttons are exclusive after a
    // reappearance too.
    stack->setNavigationBarHidden(true, false);
    stack->setNavigationBarHidden(false, true);
    // Looks the children up anew at each call, because a push can give the bar other widgets.
    auto barWidgets = [&] { return stack->navigationBar()->findChildren<QWidget*>(Qt::FindDirectChildrenOnly); };
    // A loop over no widgets would pass without checking anything, hence this assertion.
    ASSERT_FALSE(barWidgets().isEmpty());
    for (QWidget* widget : barWidgets()) EXPECT_TRUE(NavigationController::isExclusiveTouch(widget)) << widget->metaObject()->className();

    auto* next = new PageScreen(std::nullopt, QStringLiteral("Details"));
    next->navigationItem()->setRightItems({BarButtonItem::text(QStringLiteral("Share"), [] {})});
    stack->pushViewController(next, false);
    settle();
    for (QWidget* widget : barWidgets()) EXPECT_TRUE(NavigationController::isExclusiveTouch(widget)) << "made for the pushed item";
}

TEST_F(NavigationControllerTest, AChangeOfStyleRecoloursTheTopScreensBar) {
    auto* top = new PageScreen(std::nullopt, QStringLiteral("Robots"));
    NavigationController* stack = showStack(top);
    EXPECT_EQ(stack->navigationBar()->appearance().backgroundColor, QColor(TrovColor::quevStudentLightBlue()));
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    EXPECT_EQ(top->traitCollection().userInterfaceStyle, InterfaceStyle::Dark);
    // The stack isn't told about the new style here; it has to recolour the bar by itself, and
    // without waiting, as no settle() comes in between.
    EXPECT_EQ(stack->navigationBar()->appearance().backgroundColor, QColor(colorForNavigationBar(*top)));
    // Guards the check above: if the dark colour equalled the light one, a bar that never changed
    // would pass.
    EXPECT_NE(stack->navigationBar()->appearance().backgroundColor, QColor(TrovColor::quevStudentLightBlue()));
    window->setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    EXPECT_EQ(stack->navigationBar()->appearance().backgroundColor, QColor(TrovColor::quevStudentLightBlue()));
}

// The top screen decides, unless it answers what the platform lets any screen do.
TEST_F(NavigationControllerTest, TheTopScreenDecidesHowTheStackTurns) {
    struct Case {
        InterfaceIdiom idiom;
        std::optional<InterfaceOrientationMask> top;
        InterfaceOrientationMask expected;
    };
    // On a Pad a top screen that answers nothing or the full mask gets landscape; on a Phone
    // nothing or all but upside down gets portrait. A narrower mask, such as portrait on a Pad, is
    // passed on as it is.
    const std::vector<Case> cases{
        {InterfaceIdiom::Pad, std::nullopt, InterfaceOrientationMaskLandscape},
        {InterfaceIdiom::Pad, InterfaceOrientationMaskAll, InterfaceOrientationMaskLandscape},
        {InterfaceIdiom::Pad, InterfaceOrientationMaskPortrait, InterfaceOrientationMaskPortrait},
        {InterfaceIdiom::Phone, std::nullopt, InterfaceOrientationMaskPortrait},
        {InterfaceIdiom::Phone, InterfaceOrientationMaskAllButUpsideDown, InterfaceOrientationMaskPortrait},
        {InterfaceIdiom::Phone, InterfaceOrientationMaskLandscapeLeft, InterfaceOrientationMaskLandscapeLeft},
    };
    for (const Case& test : cases) {
        // Set before the screen and the stack are made, so that both see the idiom of the case.
        Device::setIdiomForTesting(test.idiom);
        auto* top = new PageScreen;
        top->orientations = test.top;
        NavigationController stack(top);
        EXPECT_EQ(stack.supportedInterfaceOrientations(), test.expected) << int(test.idiom) << " " << unsigned(test.top.value_or(InterfaceOrientationMask(0)));
        // Changed after the stack was built, so the stack must ask its top screen at the time of
        // the call.
        top->autorotates = false;
        EXPECT_FALSE(stack.shouldAutorotate());
    }
    // The idiom is still Phone from the last case, so an empty stack gives portrait here. It also
    // has its own status bar style and no child to defer to.
    NavigationController empty;
    EXPECT_EQ(empty.supportedInterfaceOrientations(), InterfaceOrientationMaskPortrait);
    EXPECT_EQ(empty.preferredStatusBarStyle(), StatusBarStyle::LightContent);
    EXPECT_EQ(empty.childViewControllerForStatusBarStyle(), nullptr);
}

}  // namespace
}  // namespace kuldar
