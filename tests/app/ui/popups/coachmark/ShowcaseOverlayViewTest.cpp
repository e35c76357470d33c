/*
 * Drives the coach mark through its life: building, showing, taking clicks and keys, fading out
 * and being deleted. Clicks are sent to the window, where the overlay on top decides whether they
 * reach the target, close the coach mark or vanish. The buttons, the dismiss handler and the
 * delegate write to one shared log, whose order the tests compare. The animator's mode sets the
 * timing: in immediate mode a dismissal completes within the press, while in held mode it waits
 * for finishHeld, so that a test can look at the state in between.
 */
#include "tests/app/ui/popups/coachmark/ShowcaseFixture.h"

#include "app/platform/CoachMarkGlowHighlighter.h"
#include "app/ui/kit/views/Nib.h"
#include "app/ui/popups/coachmark/KDRStaticGlowHighlighterOval.h"
#include "tests/support/Click.h"

#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QWindow>

namespace kuldar {
namespace {

using test::clickAt;

class ShowcaseOverlayViewTest : public test::ShowcaseFixture {
protected:
    // The view must be a descendant of the window, as mapTo requires.
    QPoint centreOf(const QWidget* view) const { return view->mapTo(&window, view->rect().center()); }

    // One half of a click, given to the window as the system gives it.
    void mouse(QEvent::Type type, QPoint at) {
        const QPointF local(at);
        // The second button argument is the state after the event, so a release names the left
        // button as its cause but none as still held.
        QMouseEvent event(type, local, local, window.mapToGlobal(local), Qt::LeftButton,
                          type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton, Qt::NoModifier);
        // Sent to the QWindow rather than to a widget, so Qt itself picks the receiver and follows
        // a mouse grab. The handle exists because SetUp has shown the window.
        QCoreApplication::sendEvent(window.windowHandle(), &event);
    }
};

TEST_F(ShowcaseOverlayViewTest, IsBuiltFromItsLayoutAndSetUp) {
    makeOverlay();
    ASSERT_TRUE(overlay->titleLabel());
    ASSERT_TRUE(overlay->bodyLabel());
    ASSERT_TRUE(overlay->closeButton());
    EXPECT_EQ(overlay->title(), QStringLiteral("More"));
    EXPECT_EQ(overlay->titleLabel()->text(), QStringLiteral("More"));
    EXPECT_EQ(overlay->bodyLabel()->text(), QStringLiteral("Tap here to see more of your program."));
    EXPECT_EQ(overlay->targetView(), target);
    EXPECT_EQ(overlay->delegate(), &delegate);
    EXPECT_TRUE(overlay->closeButton()->isHidden()) << "the delegate answers NO";
    ASSERT_TRUE(package);
    EXPECT_EQ(package->targetView(), target);
    EXPECT_DOUBLE_EQ(package->margin(), 12);
    // The texts live in the overlay's own labels, so the package's title stays empty.
    EXPECT_TRUE(package->title().isEmpty());
    EXPECT_FALSE(package->key());
    EXPECT_FALSE(package->isVisible()) << "not shown yet";

    overlay->setTitle(QStringLiteral("Menu"));
    EXPECT_EQ(overlay->titleLabel()->text(), QStringLiteral("Menu"));
}

TEST_F(ShowcaseOverlayViewTest, TheHighlighterFollowsTheHighlightType) {
    QColor highlight(Qt::white);
    highlight.setAlphaF(0.2f);
    makeOverlay(ShowcaseOverlayView::ovalHighlightType);
    // The highlighter's class depends on the type: the oval type gives this one, type 3 below
    // gives the general glow, which also keeps the number. A failed cast is null and stops at the
    // ASSERT.
    const auto* oval = dynamic_cast<const KDRStaticGlowHighlighterOval*>(package->highlighter().get());
    ASSERT_TRUE(oval);
    EXPECT_EQ(oval->highlightColor(), highlight);
    EXPECT_FALSE(oval->layerForRegion(QRectF(0, 0, 10, 10)));
    EXPECT_EQ(KDRStaticGlowHighlighterOval().highlightColor(), QColor(Qt::yellow));

    // Deleting clears the QPointer; makeOverlay then points both overlay and package at the new
    // pair.
    delete overlay.data();
    makeOverlay(3);
    const auto* glow = dynamic_cast<const CoachMarkGlowHighlighter*>(package->highlighter().get());
    ASSERT_TRUE(glow);
    EXPECT_EQ(glow->highlightType(), 3);
    EXPECT_EQ(glow->highlightColor(), highlight);

    // The short form is the long one with type 1.
    delete overlay.data();
    overlay = ShowcaseOverlayView::showcaseOverlayWithTitle(QStringLiteral("T"), QStringLiteral("B"), target, 4, {}, &delegate);
    // This overlay was not made by makeOverlay, so package does not refer to its view, which is
    // asked for through the overlay instead.
    const auto* standard = dynamic_cast<const CoachMarkGlowHighlighter*>(overlay->showcaseView()->highlighter().get());
    ASSERT_TRUE(standard);
    EXPECT_EQ(standard->highlightType(), 1);
    EXPECT_DOUBLE_EQ(overlay->showcaseView()->margin(), 4);
}

TEST_F(ShowcaseOverlayViewTest, ShowsOverTheWholeWindow) {
    makeOverlay()->showAnimated(true);
    // While shown, the overlay is a child of the package and the package a child of the window, so
    // by Qt's ownership deleting the package would delete the overlay with it.
    EXPECT_EQ(package->parentWidget(), &window);
    EXPECT_EQ(overlay->parentWidget(), package.data());
    EXPECT_EQ(overlay->geometry(), window.rect());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_EQ(window.childAt(500, 400), overlay.data());
    EXPECT_EQ(window.childAt(centreOf(target)), overlay.data()) << "clicks on the target come to the coach mark first";
}

// The target gets the click and the coach mark fades; after the fade, in order: the package is
// told to go, the handler, the delegate; then the coach mark is out of sight without a package.
TEST_F(ShowcaseOverlayViewTest, AClickOnTheTargetWorksItAndClosesTheCoachMark) {
    Animator::setMode(Animator::Mode::Held);
    // Shown without animation, so the one request counted after the click is the fade.
    makeOverlay()->showAnimated(false);
    clickAt(window, centreOf(target));
    // The target is clicked at once, but the handler and the delegate wait for the held fade.
    EXPECT_EQ(log, QStringList{QStringLiteral("More clicked")});
    EXPECT_TRUE(overlay->isDismissing());
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests().first().duration, ShowcaseOverlayView::fadeDuration);

    // A second click during the fade reaches the target too, but closes nothing more.
    clickAt(window, centreOf(target));
    EXPECT_EQ(Animator::requests().size(), 1);
    Animator::finishHeld();
    Animator::finishHeld();
    // Two clicks on the target are logged, yet the handler and the delegate ran once each.
    EXPECT_EQ(log, (QStringList{QStringLiteral("More clicked"), QStringLiteral("More clicked"), QStringLiteral("dismissHandler"),
                                QStringLiteral("closeOverlay")}));
    EXPECT_TRUE(packageDismissedBeforeHandler);
    EXPECT_FALSE(overlay->isVisible());
    // makeOverlay had made root its parent. The overlay has to leave the package before that is
    // deleted, or it would go too.
    EXPECT_EQ(overlay->parentWidget(), root.data()) << "back where it was";
    EXPECT_FALSE(overlay->showcaseView());
    // settle delivers deferred deletions, so the package can be expected gone only after it.
    settle();
    EXPECT_TRUE(package.isNull()) << "the package goes once it has faded out";

    clickAt(window, centreOf(elsewhere));
    EXPECT_EQ(log.last(), QStringLiteral("Elsewhere clicked")) << "the window works again";
}

TEST_F(ShowcaseOverlayViewTest, ClicksElsewhereAreSwallowed) {
    makeOverlay()->showAnimated(true);
    clickAt(window, centreOf(elsewhere));
    clickAt(window, centreOf(elsewhere));
    clickAt(window, {10, 10});
    // The target's centre is at y = 141; 30 higher is 111, between the region's top at 108 and the
    // target's at 120.
    clickAt(window, centreOf(target) - QPoint(0, 30));  // in the margin, outside the target
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(overlay->isDismissing());
    EXPECT_TRUE(overlay->isVisible());
    EXPECT_TRUE(Animator::requests().isEmpty());
}

// Escape takes the coach mark away, close button or not, wherever the window's keyboard is; the
// clicks outside it it still swallows.
TEST_F(ShowcaseOverlayViewTest, EscapeTakesItAwayWhereverTheKeyboardIs) {
    makeOverlay()->showAnimated(true);
    QKeyEvent other(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier);
    // Both keys go to a button on the page, not to the overlay; the plain one comes first to show
    // that not just any key dismisses.
    QCoreApplication::sendEvent(elsewhere, &other);
    EXPECT_FALSE(overlay->isDismissing());
    QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
    QCoreApplication::sendEvent(elsewhere, &escape);
    EXPECT_TRUE(overlay->isDismissing());
    settle();
    EXPECT_EQ(log, (QStringList{QStringLiteral("dismissHandler"), QStringLiteral("closeOverlay")}));
}

TEST_F(ShowcaseOverlayViewTest, TheCloseButtonClosesOnlyWhenTheDelegateShowsIt) {
    makeOverlay()->showAnimated(true);
    Button* close = overlay->closeButton();
    // Worked out while the button is hidden and used again below, where the new overlay fills the
    // same window.
    const QPoint where = close->mapTo(&window, close->rect().center());
    clickAt(window, where);
    clickAt(window, where);
    // A direct call is refused as well, so closing depends on the delegate's answer and not just
    // on the button being out of reach.
    overlay->onClose();
    EXPECT_FALSE(overlay->isDismissing());
    EXPECT_TRUE(log.isEmpty());

    delete overlay.data();
    delegate.showsCloseButton = true;
    // Held, so that the second click lands during the fade, where it must not run the handler or
    // the delegate again.
    Animator::setMode(Animator::Mode::Held);
    makeOverlay()->showAnimated(true);
    EXPECT_FALSE(overlay->closeButton()->isHidden());
    clickAt(window, where);
    clickAt(window, where);
    Animator::finishHeld();
    EXPECT_EQ(log, (QStringList{QStringLiteral("dismissHandler"), QStringLiteral("closeOverlay")}));
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ShowcaseOverlayViewTest, HitTestingAnswersTargetCloseButtonOrPackage) {
    delegate.showsCloseButton = true;
    makeOverlay()->showAnimated(true);
    // Set after showing, so that only the fade started below is held.
    Animator::setMode(Animator::Mode::Held);
    Button* close = overlay->closeButton();
    // hitTest is more than a query: a hit on the target starts the dismissal. The two answers that
    // leave the coach mark up are therefore checked first.
    EXPECT_EQ(overlay->hitTest(overlay->mapFrom(&window, centreOf(elsewhere))), package.data());
    EXPECT_EQ(overlay->hitTest(close->geometry().center()), close);
    EXPECT_FALSE(overlay->isDismissing());
    EXPECT_EQ(overlay->hitTest(overlay->mapFrom(&window, centreOf(target))), target);
    EXPECT_TRUE(overlay->isDismissing());
    EXPECT_EQ(overlay->hitTest(overlay->mapFrom(&window, centreOf(target))), target);
    Animator::finishHeld();
    EXPECT_EQ(log.count(QStringLiteral("dismissHandler")), 1);
    EXPECT_EQ(log.count(QStringLiteral("closeOverlay")), 1);
}

// With animations ending at once (or a press held longer than the fade), the coach mark has gone
// before the click it handed to the target has ended: the release still follows it there.
TEST_F(ShowcaseOverlayViewTest, TheTargetGetsTheWholeClickWhenTheFadeEndsFirst) {
    // Not given to root, so nothing keeps the overlay once its package goes.
    makeOverlay(ShowcaseOverlayView::ovalHighlightType, false)->showAnimated(true);
    // The press alone runs the whole dismissal. It is sent apart from the release so that the
    // state between the two can be checked.
    mouse(QEvent::MouseButtonPress, centreOf(target));
    EXPECT_EQ(log, (QStringList{QStringLiteral("dismissHandler"), QStringLiteral("closeOverlay")}));
    EXPECT_TRUE(target->isDown());
    settle();
    EXPECT_TRUE(overlay.isNull()) << "nobody held it";
    EXPECT_TRUE(package.isNull());
    mouse(QEvent::MouseButtonRelease, centreOf(target));
    EXPECT_EQ(log.last(), QStringLiteral("More clicked"));
    EXPECT_FALSE(target->isDown());
    // A grab left on the target would draw the next click there instead of to the other button.
    EXPECT_FALSE(QWidget::mouseGrabber()) << "the pointer is free again";
    clickAt(window, centreOf(elsewhere));
    EXPECT_EQ(log.last(), QStringLiteral("Elsewhere clicked"));
}

// A screen as delegate: once it is gone the coach mark no longer tells it anything.
class ScreenDelegate : public QObject, public test::RecordingShowcaseDelegate {
public:
    using RecordingShowcaseDelegate::RecordingShowcaseDelegate;
};

// The delegate here is a QObject deleted in the middle of the fade, unlike the fixture's own, a
// member that outlives the overlay.
TEST_F(ShowcaseOverlayViewTest, AGoneDelegateIsNotTold) {
    Animator::setMode(Animator::Mode::Held);
    auto* screen = new ScreenDelegate(&log);
    screen->showsCloseButton = true;
    // The handler is empty, so with no button clicked an entry in the log could come only from the
    // delegate.
    overlay = ShowcaseOverlayView::showcaseOverlayWithTitle(QStringLiteral("T"), QStringLiteral("B"), target, 4, {}, screen);
    overlay->setParent(root);
    overlay->showAnimated(true);
    overlay->onClose();
    EXPECT_TRUE(overlay->isDismissing());
    delete screen;
    EXPECT_FALSE(overlay->delegate());
    Animator::finishHeld();
    EXPECT_TRUE(log.isEmpty());
    EXPECT_FALSE(overlay->isVisible());
}

TEST_F(ShowcaseOverlayViewTest, WithoutItsLayoutTheCoachMarkStillWorks) {
    // Has to come before makeOverlay, which builds from the layout; SetUp registers it again for
    // the next test.
    Nib::removeNib(ShowcaseOverlayView::nibName);
    makeOverlay()->showAnimated(true);
    EXPECT_FALSE(overlay->titleLabel());
    EXPECT_EQ(overlay->title(), QStringLiteral("More"));
    clickAt(window, centreOf(target));
    // In immediate mode the press finishes the dismissal before the release completes the click,
    // so the click is logged last, the reverse of the held case.
    EXPECT_EQ(log, (QStringList{QStringLiteral("dismissHandler"), QStringLiteral("closeOverlay"), QStringLiteral("More clicked")}));
}

}  // namespace
}  // namespace kuldar
