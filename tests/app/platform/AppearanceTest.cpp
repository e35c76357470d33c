/*
 * The tests put recording screens into a real window, navigation controller or presentation, and
 * compare the hooks the screens write to a shared log with the exact sequence expected. Each
 * takeLog() hands over what has gathered since the last call, so a test reads as alternating
 * actions and expectations, and an unexpected hook fails the next comparison. Completions write to
 * the same log, which fixes their place among the hooks. Animated transitions end within the call
 * that starts them, unless a test switches the Animator to Held and ends them with finishHeld().
 */
#include "tests/app/platform/RecordingScreen.h"

#include "app/platform/UINavigationController.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/Window.h"

#include <QCoreApplication>
#include <QEvent>

using namespace kuldar;
using kuldar::test::RecordingScreen;

namespace {

class Appearance : public kuldar::test::ScreenTest {
protected:
    // Drops the hooks of the first appearance, so that a test's next takeLog() holds only what the
    // test itself caused. A null root is allowed and gives a visible, empty window.
    void showWith(ViewController* root) {
        window.resize(800, 600);
        window.setRootViewController(root);
        window.show();
        takeLog();
    }

    Window window;
};

// The second show brings willAppear and didAppear but no second load: a screen is loaded once and
// keeps its view while hidden.
TEST_F(Appearance, WindowShowsAndHidesItsRoot) {
    auto* root = new RecordingScreen("root", &log);
    window.setRootViewController(root);
    window.show();
    window.hide();
    window.show();
    EXPECT_EQ(takeLog(), QStringList({"root load", "root willAppear", "root didAppear", "root willDisappear",
                                      "root didDisappear", "root willAppear", "root didAppear"}));
    EXPECT_EQ(Window::keyWindow(), &window);
}

TEST_F(Appearance, ReplacedRootDisappearsAndIsDeleted) {
    QPointer<RecordingScreen> first = new RecordingScreen("first", &log);
    showWith(first);
    // The two screens do not overlap here: the old root has fully disappeared before the new one
    // is even loaded. A push, by contrast, interleaves the hooks of both screens.
    window.setRootViewController(new RecordingScreen("second", &log));
    EXPECT_EQ(takeLog(), QStringList({"first willDisappear", "first didDisappear", "second load", "second willAppear",
                                      "second didAppear"}));
    // The old root is deleted through a deferred delete, which waits for an event loop. No loop
    // runs in the test, so the pending deletes are sent by hand; without this the pointer would
    // still be set.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(first.isNull());
}

// The shared order is: outgoing willDisappear, incoming willAppear, outgoing didDisappear,
// incoming didAppear, then the completion. Popping back to a brings no load, since a was loaded
// when it was first shown.
TEST_F(Appearance, PushAndPopSwapTheTopOnceEachWithCompletionLast) {
    auto* navigation = new UINavigationController(new RecordingScreen("a", &log));
    showWith(navigation);
    auto* b = new RecordingScreen("b", &log);
    navigation->pushViewController(b, true, [&] { log.append("pushed"); });
    EXPECT_EQ(takeLog(), QStringList({"b load", "a willDisappear", "b willAppear", "a didDisappear", "b didAppear", "pushed"}));
    EXPECT_EQ(navigation->popViewController(true, [&] { log.append("popped"); }), b);
    EXPECT_EQ(takeLog(), QStringList({"b willDisappear", "a willAppear", "b didDisappear", "a didAppear", "popped"}));
    EXPECT_EQ(navigation->viewControllers().size(), 1);
    // One request for the push and one for the pop; showing the window itself animates nothing.
    EXPECT_EQ(Animator::requests().size(), 2);
    EXPECT_DOUBLE_EQ(Animator::requests()[0].duration, UINavigationController::transitionDuration);
}

TEST_F(Appearance, PopToRootSkipsTheScreensInBetweenAndDeletesThem) {
    auto* navigation = new UINavigationController(new RecordingScreen("a", &log));
    showWith(navigation);
    navigation->pushViewController(new RecordingScreen("b", &log), false);
    QPointer<ViewController> c = new RecordingScreen("c", &log);
    navigation->pushViewController(c, false);
    takeLog();
    // The popped screens come back in stack order, here b then c, so the last one is the screen
    // that was on top. Their deletion is deferred, which keeps the pointers usable right after the
    // call.
    const QList<ViewController*> popped = navigation->popToRootViewController(false);
    EXPECT_EQ(popped.size(), 2);
    EXPECT_EQ(popped.last(), c.data());
    // b gets no hooks: it was already covered by c and never comes back on screen.
    EXPECT_EQ(takeLog(), QStringList({"c willDisappear", "a willAppear", "c didDisappear", "a didAppear"}));
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(c.isNull());
}

TEST_F(Appearance, StackChangesOffScreenFireNoHooksUntilTheStackAppears) {
    auto* navigation = new UINavigationController(new RecordingScreen("a", &log));
    // Although this push asks for animation, the stack is in no window, so b is loaded and becomes
    // the top without any appearance hook.
    navigation->pushViewController(new RecordingScreen("b", &log), true);
    EXPECT_EQ(takeLog(), QStringList({"a load", "b load"}));
    // The window is shown empty first, so that setting the root afterwards happens on a visible
    // window and fires the hooks at once. Only b, the top of the stack, gets them; a stays
    // covered.
    showWith(nullptr);
    window.setRootViewController(navigation);
    EXPECT_EQ(takeLog(), QStringList({"b willAppear", "b didAppear"}));
}

TEST_F(Appearance, FullWindowPresentationCoversThePresenter) {
    auto* root = new RecordingScreen("root", &log);
    showWith(root);
    auto* card = new RecordingScreen("card", &log);
    root->present(card, true, [&] { log.append("presented"); });
    EXPECT_EQ(takeLog(), QStringList({"card load", "root willDisappear", "card willAppear", "root didDisappear",
                                      "card didAppear", "presented"}));
    EXPECT_EQ(root->presentedViewController(), card);
    EXPECT_EQ(card->presentingViewController(), root);
    // The presented screen may dismiss itself. The order differs from a pop: the presenter's
    // willAppear comes before the card's willDisappear, while the card's didDisappear still comes
    // before the presenter's didAppear.
    card->dismiss(true, [&] { log.append("dismissed"); });
    EXPECT_EQ(takeLog(), QStringList({"root willAppear", "card willDisappear", "card didDisappear", "root didAppear",
                                      "dismissed"}));
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A popover does not cover its presenter, so root must not appear in the log at all, neither on
// presenting nor on dismissing.
TEST_F(Appearance, PopoverLeavesThePresenterOnScreen) {
    auto* root = new RecordingScreen("root", &log);
    showWith(root);
    auto* card = new RecordingScreen("card", &log);
    card->setModalPresentationStyle(PresentationStyle::Popover);
    root->present(card, true);
    // Called on the presenter this time, which dismisses the screen it presents and stays on
    // screen itself.
    root->dismiss(true);
    EXPECT_EQ(takeLog(), QStringList({"card load", "card willAppear", "card didAppear", "card willDisappear",
                                      "card didDisappear"}));
}

// The dismissal ends the presentation first, so each hook still fires once and in order, and the
// presentation's completion runs before the dismissal starts.
TEST_F(Appearance, DismissalStartedBeforeThePresentationEnds) {
    auto* root = new RecordingScreen("root", &log);
    showWith(root);
    // Held keeps the presentation unfinished after present() returns, so the dismissal below
    // really starts in the middle of it.
    Animator::setMode(Animator::Mode::Held);
    auto* card = new RecordingScreen("card", &log);
    card->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    root->present(card, true, [&] { log.append("presented"); });
    EXPECT_EQ(takeLog(), QStringList({"card load", "card willAppear"}));
    card->dismiss(true, [&] { log.append("dismissed"); });
    EXPECT_EQ(takeLog(), QStringList({"card didAppear", "presented", "card willDisappear"}));
    Animator::finishHeld();
    EXPECT_EQ(takeLog(), QStringList({"card didDisappear", "dismissed"}));
}

// The log shows the first push ending, b didAppear included, before c is even loaded. The two
// transitions therefore never interleave, and b gets a complete set of hooks though it is covered
// straight away.
TEST_F(Appearance, PushStartedBeforeTheLastPushEnds) {
    auto* navigation = new UINavigationController(new RecordingScreen("a", &log));
    showWith(navigation);
    Animator::setMode(Animator::Mode::Held);
    navigation->pushViewController(new RecordingScreen("b", &log), true);
    navigation->pushViewController(new RecordingScreen("c", &log), true);
    Animator::finishHeld();
    EXPECT_EQ(takeLog(), QStringList({"b load", "a willDisappear", "b willAppear", "a didDisappear", "b didAppear",
                                      "c load", "b willDisappear", "c willAppear", "b didDisappear", "c didAppear"}));
}

TEST_F(Appearance, DismissingALowerScreenDismissesEverythingAboveIt) {
    auto* root = new RecordingScreen("root", &log);
    showWith(root);
    auto* first = new RecordingScreen("first", &log);
    first->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    root->present(first, false);
    auto* second = new RecordingScreen("second", &log);
    second->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    root->present(second, false);  // passes up to the top of the chain
    EXPECT_EQ(second->presentingViewController(), first);
    takeLog();
    // The chain is root, first, second. It is taken down from the top, and second has fully
    // disappeared before first starts to. Root was not presented by anyone, so it stays and gets
    // no hooks, both styles having left it visible.
    root->dismiss(true);
    EXPECT_EQ(takeLog(), QStringList({"second willDisappear", "second didDisappear", "first willDisappear",
                                      "first didDisappear"}));
    EXPECT_TRUE(window.presentations().presentedControllers().isEmpty());
}

TEST_F(Appearance, ChildrenFollowTheirParent) {
    auto* parent = new RecordingScreen("parent", &log);
    parent->addChildViewController(new RecordingScreen("early", &log));
    showWith(parent);
    auto* late = new RecordingScreen("late", &log);
    // The parent is already on screen, so the new child is loaded and appears at once. The child
    // added early went through its hooks together with the parent, and showWith() dropped them
    // from the log.
    parent->addChildViewController(late);
    EXPECT_EQ(takeLog(), QStringList({"late load", "late willAppear", "late didAppear"}));
    late->removeFromParentViewController();
    EXPECT_EQ(takeLog(), QStringList({"late willDisappear", "late didDisappear"}));
    EXPECT_EQ(parent->childViewControllers().size(), 1);
    // Each step runs through the parent and then its child before the next step starts: both
    // willDisappear hooks come before either didDisappear.
    window.hide();
    EXPECT_EQ(takeLog(), QStringList({"parent willDisappear", "early willDisappear", "parent didDisappear",
                                      "early didDisappear"}));
    // Once removed, the child no longer belongs to the parent, so the test deletes it.
    delete late;
}

// A screen laid over the window without a container (as popups are) gets its hooks from whoever
// lays it there; repeated or stray calls change nothing.
TEST_F(Appearance, ScreenLaidOverTheWindowByHand) {
    showWith(new RecordingScreen("root", &log));
    auto* overlay = new RecordingScreen("overlay", &log);
    overlay->setParent(&window);
    overlay->beginAppearanceTransition(true, true);
    // The repeated begin and the second end below have no transition to start or finish, so they
    // leave no entry in the log.
    overlay->beginAppearanceTransition(true, true);
    overlay->endAppearanceTransition();
    overlay->endAppearanceTransition();
    overlay->beginAppearanceTransition(false, true);
    overlay->endAppearanceTransition();
    EXPECT_EQ(takeLog(), QStringList({"overlay load", "overlay willAppear", "overlay didAppear", "overlay willDisappear",
                                      "overlay didDisappear"}));
}

// A screen laid in another's view without becoming its child (a row a list's cell hosts) follows too.
TEST_F(Appearance, InterfaceStyleAndDirectionReachEveryScreenOnce) {
    auto* root = new RecordingScreen("root", &log);
    auto* child = new RecordingScreen("child", &log);
    root->addChildViewController(child);
    showWith(root);
    // Sets a known style first, so that the switch to Dark below is a real change whatever style
    // the window started with.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Light);
    auto* card = new RecordingScreen("card", &log);
    card->setModalPresentationStyle(PresentationStyle::Popover);
    root->present(card, false);
    auto* row = new RecordingScreen("row", &log);
    // The row hangs in a plain widget inside child and is no child controller, so only the widget
    // tree links it to the window.
    row->setParent(new QWidget(child));
    takeLog();
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    EXPECT_EQ(takeLog(), QStringList({"root traits", "child traits", "card traits", "row traits"}));
    EXPECT_EQ(row->traitCollection().userInterfaceStyle, InterfaceStyle::Dark);
    EXPECT_EQ(card->traitCollection().userInterfaceStyle, InterfaceStyle::Dark);
    // The hook is handed the traits from before the change, Light here, while traitCollection()
    // already answers Dark.
    EXPECT_EQ(child->traitChanges.last().userInterfaceStyle, InterfaceStyle::Light);
    // Setting the style it already has tells nobody: the next log holds one round of traits hooks,
    // and that comes from the direction.
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    window.setLayoutDirection(Qt::RightToLeft);
    EXPECT_EQ(takeLog(), QStringList({"root traits", "child traits", "card traits", "row traits"}));
    EXPECT_EQ(child->traitCollection().layoutDirection, Qt::RightToLeft);
}

// A screen laid in another's view after the style was set (the start's sections, made after the
// theme) presents a screen in that style, and takes it itself.
TEST_F(Appearance, AScreenLaidInAnotherAfterTheStyleWasSetPresentsInIt) {
    auto* root = new RecordingScreen("root", &log);
    showWith(root);
    window.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    auto* row = new RecordingScreen("row", &log);
    row->setParent(new QWidget(root));
    // Qt keeps a widget hidden after setParent(), even in a visible parent, until it is shown.
    row->show();
    auto* card = new RecordingScreen("card", &log);
    row->present(card, false);
    EXPECT_EQ(card->traitCollection().userInterfaceStyle, InterfaceStyle::Dark);
    EXPECT_EQ(row->traitCollection().userInterfaceStyle, InterfaceStyle::Dark);
}

// The idiom and the desktop flag are shared by the whole process, so the test puts both back at
// its end. The EXPECT checks do not leave the test when they fail, so the last two lines run even
// then.
TEST_F(Appearance, IdiomAndDesktopCanBeSwitchedByTests) {
    EXPECT_TRUE(Device::isPad());
    EXPECT_TRUE(Device::isDesktop());
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    Device::setDesktopForTesting(false);
    RecordingScreen screen("phone", &log);
    EXPECT_EQ(screen.traitCollection().userInterfaceIdiom, InterfaceIdiom::Phone);
    EXPECT_FALSE(Device::isDesktop());
    Device::setIdiomForTesting(InterfaceIdiom::Pad);
    Device::setDesktopForTesting(true);
}

}  // namespace
