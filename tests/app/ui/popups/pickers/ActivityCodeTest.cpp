#include "tests/app/ui/popups/pickers/PickersFixture.h"

#include "app/platform/SceneRegistry.h"
#include "app/platform/Segue.h"
#include "app/platform/UINavigationController.h"
#include "app/ui/screens/NavigationController.h"
#include "app/ui/kit/base/Storyboard.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/kit/views/ImageColor.h"
#include "app/ui/popups/pickers/ActivityCodePopupScreen.h"
#include "app/ui/popups/pickers/ViewControllerActivityCode.h"

namespace kuldar::test {
namespace {

// The popup as its subsystem would register it; the test ends it as a valid code would.
class FakeActivityCodePopup : public ActivityCodePopupScreen {
public:
    FakeActivityCodePopup() { setPreferredContentSize({300, 200}); }
    // Goes through the base's own finishWithActivity, so what follows a valid code is the real
    // path. An invalid QVariant stands for a code that brought no activity.
    void enterValidCode(const QVariant& activity) { finishWithActivity(activity); }
};

// The main screen: records the senders of its segues.
class FakeMainScreen : public ViewController {
public:
    // Runs while the segue is being performed, which makes it the place to see both the identifier
    // and the sender.
    void prepareForSegue(Segue& segue, const QVariant& sender) override { segues.append({segue.identifier(), sender}); }
    QList<std::pair<QString, QVariant>> segues;
};

class ActivityCode : public PickersFixture {
protected:
    void SetUp() override {
        PickersFixture::SetUp();
        SceneRegistry& registry = SceneRegistry::shared();
        // The factory stores what it makes, since showPopupActivityCode doesn't hand the popup
        // back to the test.
        registry.registerScene(ActivityCodePopupScreen::storyboardName, ActivityCodePopupScreen::sceneIdentifier,
                               [this] { return popup = new FakeActivityCodePopup; });
        registry.registerScene(Storyboard::mainName, "NewMain", [this] { return main = new FakeMainScreen; });
        // No screen takes the segue's destination over here, so the handler deletes it. The segue
        // has to be registered for the main screen to be able to perform it.
        registry.addSegue(Storyboard::mainName, "NewMain",
                          SegueTemplate::custom("navContainerActivityDetails", "ActivityDetails", [](Segue& segue) { delete segue.destination(); }));
    }
    void TearDown() override {
        PickersFixture::TearDown();
        SceneRegistry::shared().clear();
    }

    // A screen at the root of a stack in the window.
    ViewController* screenInStack() {
        auto* screen = new ViewController;
        stack = new NavigationController(screen);
        show(stack, {800, 600});
        return screen;
    }

    QPointer<FakeActivityCodePopup> popup;
    QPointer<FakeMainScreen> main;
    QPointer<NavigationController> stack;
};

// In a button 200 wide, an image 30 wide on the trailing edge starts at 200 - 30 = 170 from left
// to right, and at 0 from right to left. The inset of 15 lies on the opposite, leading side, so it
// changes sides with the direction and doesn't shift the image.
TEST_F(ActivityCode, TheButtonsImageSitsOnTheTrailingEdgeInsetFromTheLeadingSide) {
    for (const Qt::LayoutDirection direction : {Qt::LeftToRight, Qt::RightToLeft}) {
        // Set before the screen and the button are made, so that both are built in the direction
        // under test.
        QApplication::setLayoutDirection(direction);
        auto* screen = new ViewController;
        show(screen, {400, 300});
        Button button(screen);
        button.resize(200, 44);
        button.setImage(ImageColor::imageWithColor(Qt::red, QSizeF(30, 30)));
        setupActivityCodeButton(*screen, button);
        const bool rightToLeft = direction == Qt::RightToLeft;
        EXPECT_EQ(button.contentHorizontalAlignment(), Button::ContentHorizontalAlignment::Trailing);
        EXPECT_EQ(button.imageEdgeInsets(), (EdgeInsets{0, rightToLeft ? 0.0 : 15.0, 0, rightToLeft ? 15.0 : 0.0}));
        EXPECT_NEAR(button.imageRect().left(), rightToLeft ? 0 : 170, 0.01);
    }
}

// Before the code there is just the popup, presented by the stack. Afterwards the popup is
// deleted, the main screen is on top and exactly one segue has run, with the activity as its
// sender.
TEST_F(ActivityCode, AValidCodePushesTheMainScreenWhichOpensTheActivity) {
    ViewController* screen = screenInStack();
    showPopupActivityCode(*screen);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->presentingViewController(), stack) << "presented from the screen's stack";
    EXPECT_EQ(popup->modalPresentationStyle(), PresentationStyle::Custom);
    EXPECT_FALSE(main) << "nothing before a code";

    popup->enterValidCode(QStringLiteral("ACT42"));
    settle();
    // The popup's deletion is deferred, so it has to be flushed before the null check.
    flushDeletes();
    EXPECT_FALSE(popup);
    ASSERT_TRUE(main);
    EXPECT_EQ(stack->topViewController(), main);
    ASSERT_EQ(main->segues.size(), 1);
    EXPECT_EQ(main->segues[0].first, "navContainerActivityDetails");
    EXPECT_EQ(main->segues[0].second, QVariant(QStringLiteral("ACT42")));
}

// The segue still runs, but its sender is an invalid QVariant, so the details can tell that no
// activity came with the code.
TEST_F(ActivityCode, ACodeWithoutAnActivityStillOpensTheDetailsWithoutSender) {
    ViewController* screen = screenInStack();
    showPopupActivityCode(*screen);
    popup->enterValidCode(QVariant());
    settle();
    ASSERT_TRUE(main);
    ASSERT_EQ(main->segues.size(), 1);
    EXPECT_FALSE(main->segues[0].second.isValid());
}

// Two ways to have nowhere to push to: a screen that was never in a stack, and one that left its
// stack while the popup was open.
TEST_F(ActivityCode, OutsideAStackOrGoneTheScreenOpensNothing) {
    auto* root = new ViewController;
    show(root, {800, 600});
    showPopupActivityCode(*root);
    ASSERT_TRUE(popup);
    EXPECT_EQ(popup->presentingViewController(), root) << "presented from the screen itself";
    popup->enterValidCode(QStringLiteral("ACT42"));
    settle();
    EXPECT_FALSE(main) << "the main screen made for the push is dropped";

    ViewController* screen = screenInStack();
    showPopupActivityCode(*screen);
    // The stack presents the popup, not the screen, so the popup outlives the screen that asked
    // for it and can still be given a code.
    QPointer<FakeActivityCodePopup> open = popup;
    stack->setViewControllers({new ViewController}, false);  // the screen leaves and goes
    settle();
    ASSERT_TRUE(open);
    open->enterValidCode(QStringLiteral("ACT42"));
    settle();
    EXPECT_FALSE(main);
    // Just the replacement screen is there: the late code pushed nothing onto the stack the old
    // screen used to be in.
    EXPECT_EQ(stack->viewControllers().size(), 1);
}

// An empty registry can't make the popup, and the call has to return quietly without presenting
// anything.
TEST_F(ActivityCode, WithoutThePopupsSceneNothingShows) {
    SceneRegistry::shared().clear();
    ViewController* screen = screenInStack();
    showPopupActivityCode(*screen);
    EXPECT_EQ(stack->presentedViewController(), nullptr);
}

}  // namespace
}  // namespace kuldar::test
