/*
 * Checks drawers from their plain geometry up to real presentations in a window of 1024 by 768. A
 * transitioning delegate holds the drawer's side, its largest dimension and whether an overlay
 * lies behind it, and hands these to the presentation controller and the animators it makes. The
 * navigation controller acts as its own transitioning delegate and keeps such a drawer delegate
 * inside. Tests that look at a slide hold the animator and move it by hand; the others look at
 * where the drawer ends up and at what a click or Escape does.
 */
#include "tests/app/ui/popups/presentation/PresentationFixture.h"

#include "app/ui/popups/presentation/DrawerGeometry.h"
#include "app/ui/popups/presentation/DrawerNavigationController.h"
#include "app/ui/popups/presentation/DrawerPresentationController.h"
#include "app/ui/popups/presentation/DrawerTransitionAnimator.h"
#include "app/ui/popups/presentation/DrawerTransitioningDelegate.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QGuiApplication>
#include <QKeyEvent>

using namespace kuldar;

namespace {

// The dimension is a height for type 2 and a width for types 0 and 1. Zero or less means the full
// container, larger values are cut to it, and fractions are dropped, so 400.7 gives 400. Types
// outside 0 to 2 fill the container whatever the dimension.
TEST(DrawerGeometryTest, SizesFramesAndOffscreenFramesByType) {
    struct Case {
        int type;
        double maxDimension;
        QRect frame;
        QRect offscreen;
    };
    const QSize container(1024, 768);
    // For the bottom sheet of 300, the top is 768 - 300 = 468 and the offscreen frame starts at
    // 768, just below the container. The right drawer of 400 starts at 1024 - 400 = 624 and waits
    // at 1024, the left one waits at -400. An unknown type has the same frame in both places, so
    // it has nowhere to slide from.
    for (const Case& c : {
             Case{2, -1, {0, 0, 1024, 768}, {0, 768, 1024, 768}},
             Case{2, 300, {0, 468, 1024, 300}, {0, 768, 1024, 300}},
             Case{2, 0, {0, 0, 1024, 768}, {0, 768, 1024, 768}},
             Case{1, 400, {624, 0, 400, 768}, {1024, 0, 400, 768}},
             Case{1, 2000, {0, 0, 1024, 768}, {1024, 0, 1024, 768}},
             Case{0, 400, {0, 0, 400, 768}, {-400, 0, 400, 768}},
             Case{0, 400.7, {0, 0, 400, 768}, {-400, 0, 400, 768}},
             Case{7, 300, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
             Case{-1, 300, {0, 0, 1024, 768}, {0, 0, 1024, 768}},
         }) {
        // The types are plain numbers in the table so that values outside the enum can be tried
        // too.
        const auto type = static_cast<DrawerType>(c.type);
        const QRect frame = DrawerGeometry::drawerFrame(type, c.maxDimension, container);
        EXPECT_EQ(frame, c.frame) << c.type << " " << c.maxDimension;
        EXPECT_EQ(frame.size(), DrawerGeometry::drawerSize(type, c.maxDimension, container));
        EXPECT_EQ(DrawerGeometry::offscreenFrame(type, frame), c.offscreen) << c.type << " " << c.maxDimension;
    }
}

class DrawerTest : public test::PresentationFixture {
protected:
    void SetUp() override {
        PresentationFixture::SetUp();
        // The frames and click positions in the tests below are worked out for this size.
        window.resize(1024, 768);
    }

    // A delegate that lives as long as the test's window: the presenting side keeps it.
    template <typename Delegate = DrawerTransitioningDelegate, typename... Args>
    Delegate& keep(Args... args) {
        delegates.push_back(std::make_unique<Delegate>(args...));
        // The cast requires Delegate to derive from DrawerTransitioningDelegate. The returned
        // reference stays good when more delegates are added, because the vector moves the owning
        // pointers and not the objects.
        return static_cast<Delegate&>(*delegates.back());
    }

    ViewController* presentDrawer(DrawerTransitioningDelegate& delegate) {
        ViewController* drawer = makeCard();
        // Has to be set before present(), which asks the delegate for the presentation controller
        // and the animator.
        drawer->setTransitioningDelegate(&delegate);
        root->present(drawer, true);
        return drawer;
    }

    std::vector<std::unique_ptr<DrawerTransitioningDelegate>> delegates;
};

// Steps through the slide in both directions: starting below the window, strictly between the two
// positions halfway, then at rest with its top at 468.
TEST_F(DrawerTest, BottomSheetSlidesUpOverTheDarkOverlayAndBackDown) {
    auto& delegate = keep(DrawerType::Bottom, 300, true);
    Animator::setMode(Animator::Mode::Held);
    ViewController* sheet = presentDrawer(delegate);
    Animator::advanceHeld(0);
    EXPECT_EQ(sheet->geometry(), QRect(0, 768, 1024, 300));
    Animator::advanceHeld(0.5);
    EXPECT_GT(sheet->y(), 468);
    EXPECT_LT(sheet->y(), 768);
    const QImage midway = test::screenshot(window, "drawer-bottom-sheet-mid-slide");
    // Ten pixels below the sheet's top edge is the card, ten above is not, so the picture on
    // screen agrees with the geometry midway.
    EXPECT_TRUE(test::colorNear(test::pixel(midway, {500, sheet->y() + 10}), cardColor));
    EXPECT_FALSE(test::colorNear(test::pixel(midway, {500, sheet->y() - 10}), cardColor));

    Animator::finishHeld();
    EXPECT_EQ(sheet->geometry(), QRect(0, 468, 1024, 300));
    const QImage rest = test::screenshot(window, "drawer-bottom-sheet-at-rest");
    const QColor overlay = DrawerPresentationController::overlayColor();
    const double a = overlay.alphaF();
    // The overlay is translucent, so the root's colour shows through: each channel is root × (1 -
    // a) + overlay × a.
    const QColor expected(int(rootColor.red() * (1 - a) + overlay.red() * a), int(rootColor.green() * (1 - a) + overlay.green() * a),
                          int(rootColor.blue() * (1 - a) + overlay.blue() * a));
    EXPECT_TRUE(test::colorNear(test::pixel(rest, {500, 200}), expected));
    EXPECT_TRUE(test::colorNear(test::pixel(rest, {500, 600}), cardColor));

    expectLastSpring(0.6, 1.0, 0.0);

    sheet->dismiss(true);
    // At the end of the slide the sheet is back below the window. Its frame is read here, before
    // finishHeld completes the dismissal and the sheet is no longer presented.
    Animator::advanceHeld(1);
    EXPECT_EQ(sheet->geometry(), QRect(0, 768, 1024, 300));
    Animator::finishHeld();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
}

// Runs the geometry through real presentations. The unknown type 5 starts on its final frame, so
// it appears in place without sliding.
TEST_F(DrawerTest, FullHeightSheetAndSideDrawerTakeTheirFrames) {
    struct Case {
        DrawerType type;
        double maxDimension;
        QRect frame;
        QRect start;
    };
    for (const Case& c : {Case{DrawerType::Bottom, -1, {0, 0, 1024, 768}, {0, 768, 1024, 768}},
                          Case{DrawerType::Right, 400, {624, 0, 400, 768}, {1024, 0, 400, 768}},
                          Case{DrawerType::Right, 2000, {0, 0, 1024, 768}, {1024, 0, 1024, 768}},
                          Case{static_cast<DrawerType>(5), 300, {0, 0, 1024, 768}, {0, 0, 1024, 768}}}) {
        auto& delegate = keep(c.type, c.maxDimension, true);
        // Held again for each case so that the starting frame can be read. The loop ends in
        // Immediate mode so that the dismissal is complete before the next drawer is presented.
        Animator::setMode(Animator::Mode::Held);
        ViewController* drawer = presentDrawer(delegate);
        Animator::advanceHeld(0);
        EXPECT_EQ(drawer->geometry(), c.start) << int(c.type) << " " << c.maxDimension;
        Animator::finishHeld();
        EXPECT_EQ(drawer->geometry(), c.frame) << int(c.type) << " " << c.maxDimension;
        Animator::setMode(Animator::Mode::Immediate);
        root->dismiss(false);
    }
}

// The drawer covers x from 624, so the click at 100 falls outside it. With no overlay there is
// nothing to take that click and close the drawer.
TEST_F(DrawerTest, WithoutBlurNothingLiesBehindAndATapOutsideDoesNothing) {
    auto& delegate = keep(DrawerType::Right, 400, false);
    presentDrawer(delegate);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
    test::clickAt(window, {100, 100});
    EXPECT_NE(root->presentedViewController(), nullptr);
}

// A dismiss block replaces the dismissal: two clicks run it twice and the drawer stays, until the
// block is taken away.
TEST_F(DrawerTest, TapOnTheOverlayRunsTheBlockOrDismisses) {
    auto& delegate = keep(DrawerType::Right, 400, true);
    int runs = 0;
    delegate.setDismissBlock([&] { ++runs; });
    presentDrawer(delegate);
    test::clickAt(window, {100, 100});
    test::clickAt(window, {100, 100});
    EXPECT_EQ(runs, 2);
    EXPECT_NE(root->presentedViewController(), nullptr);
    // The drawer covers x from 624 to 1023, so a click at 800 must not count as one outside it.
    test::clickAt(window, {800, 100});  // on the drawer itself
    EXPECT_EQ(runs, 2);
    root->dismiss(false);

    // Changed between presentations, so the next presentation controller is made without a block
    // and closes the drawer itself.
    delegate.setDismissBlock(nullptr);
    presentDrawer(delegate);
    test::clickAt(window, {100, 100});
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
}

// Escape does what a click outside does: the block, else the drawer goes; without an overlay,
// nothing, and the key goes on to whoever else wants it.
TEST_F(DrawerTest, EscapeDoesWhatAClickOutsideDoes) {
    // Sends the key straight to the window and returns whether it was accepted, that is, whether
    // the drawer took it.
    const auto escape = [this] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QCoreApplication::sendEvent(&window, &key);
        return key.isAccepted();
    };
    auto& blocked = keep(DrawerType::Right, 400, true);
    int runs = 0;
    blocked.setDismissBlock([&] { ++runs; });
    presentDrawer(blocked);
    EXPECT_TRUE(escape());
    EXPECT_EQ(runs, 1);
    root->dismiss(false);

    blocked.setDismissBlock(nullptr);
    presentDrawer(blocked);
    escape();
    EXPECT_EQ(root->presentedViewController(), nullptr);

    // The same drawer without its overlay: Escape must leave it open, as a click outside does.
    auto& noOverlay = keep(DrawerType::Right, 400, false);
    presentDrawer(noOverlay);
    escape();
    EXPECT_NE(root->presentedViewController(), nullptr);
    root->dismiss(false);
}

// Each request gives a new controller owned by the caller, so one delegate can serve several
// presentations without their sharing state. The delegate's side, dimension, overlay choice and
// block are copied into what it makes.
TEST_F(DrawerTest, DelegateHandsOutFreshPiecesWithItsValues) {
    auto& delegate = keep(DrawerType::Left, 250, true);
    delegate.setDismissBlock([] {});
    ViewController presented;
    auto first = delegate.presentationController(&presented, root, root);
    auto second = delegate.presentationController(&presented, root, root);
    EXPECT_NE(first.get(), second.get());
    auto* drawer = dynamic_cast<DrawerPresentationController*>(first.get());
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->drawerType(), DrawerType::Left);
    EXPECT_DOUBLE_EQ(drawer->maxDimension(), 250);
    EXPECT_TRUE(drawer->shouldBlurBackground());
    EXPECT_TRUE(bool(drawer->dismissBlock()));
    auto out = delegate.animatorForDismissal(&presented);
    auto* slide = dynamic_cast<DrawerTransitionAnimator*>(out.get());
    ASSERT_NE(slide, nullptr);
    // The animator has to know its direction, since a dismissal runs the slide the other way.
    EXPECT_FALSE(slide->isPresenting());
    EXPECT_EQ(slide->drawerType(), DrawerType::Left);

    // Made without a delegate, a controller starts as a right-hand drawer with -1, which stands
    // for no limit.
    DrawerPresentationController fresh(&presented, root);
    EXPECT_EQ(fresh.drawerType(), DrawerType::Right);
    EXPECT_DOUBLE_EQ(fresh.maxDimension(), -1);
}

// The overlay is put up as the presentation begins, so a presentation that is cancelled has to
// take it down again.
TEST_F(DrawerTest, ACancelledPresentationLeavesNoOverlay) {
    auto& delegate = keep<test::Cancelling<DrawerTransitioningDelegate>>(DrawerType::Bottom, -1, true);
    presentDrawer(delegate);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
}

// The trailing edge is right when reading from left to right and left otherwise.
// reverseDrawerType() turns it to the opposite side in both directions.
TEST_F(DrawerTest, DrawerNavigationOpensOnTheTrailingEdgeUnlessReversed) {
    struct Case {
        Qt::LayoutDirection direction;
        DrawerType side;
        DrawerType reversed;
    };
    for (const Case& c : {Case{Qt::LeftToRight, DrawerType::Right, DrawerType::Left},
                          Case{Qt::RightToLeft, DrawerType::Left, DrawerType::Right}}) {
        // Set before the controller is made, so that it starts out in this direction. It holds for
        // the whole application, hence the return to left-to-right at the end of each round.
        QGuiApplication::setLayoutDirection(c.direction);
        DrawerNavigationController navigation(new ViewController, 400);
        EXPECT_EQ(navigation.transitioningDelegate(), &navigation);
        EXPECT_EQ(navigation.modalPresentationStyle(), PresentationStyle::Custom);
        EXPECT_EQ(navigation.drawerDelegate()->drawerType(), c.side);
        EXPECT_DOUBLE_EQ(navigation.drawerDelegate()->maxDimension(), 400);
        EXPECT_TRUE(navigation.drawerDelegate()->shouldBlurBackground());
        navigation.reverseDrawerType();
        EXPECT_EQ(navigation.drawerDelegate()->drawerType(), c.reversed);
        EXPECT_TRUE(navigation.prefersHomeIndicatorAutoHidden());
        QGuiApplication::setLayoutDirection(Qt::LeftToRight);
    }
}

// Without a width the drawer fills the window; with 380 it starts at 1024 - 380 = 644.
TEST_F(DrawerTest, DrawerNavigationPresentsAsADrawerOfItsWidth) {
    auto* navigation = new DrawerNavigationController(new ViewController);
    root->present(navigation, true);
    EXPECT_EQ(navigation->geometry(), QRect(0, 0, 1024, 768)) << "no width: the whole window";
    root->dismiss(false);

    navigation = new DrawerNavigationController(new ViewController);
    navigation->setMaxDrawerWidth(380);
    root->present(navigation, true);
    EXPECT_EQ(navigation->geometry(), QRect(644, 0, 380, 768));
    EXPECT_EQ(visibleBackdrops().size(), 1);
    test::screenshot(window, "drawer-navigation-right");
    // Lands on the overlay left of the drawer. No dismiss block is set, so the click closes it.
    test::clickAt(window, {100, 100});
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// The controller answers as a drawer for itself alone. For another screen it asks that screen's
// own delegate, which is why the bottom sheet comes back here, and returns null where there is
// none.
TEST_F(DrawerTest, DrawerNavigationPassesOtherScreensRequestsToTheirOwnDelegate) {
    DrawerNavigationController navigation(new ViewController, 300);
    DrawerTransitioningDelegate bottom(DrawerType::Bottom, 200, true);
    ViewController withDelegate;
    withDelegate.setTransitioningDelegate(&bottom);
    auto forwarded = navigation.presentationController(&withDelegate, root, root);
    auto* drawer = dynamic_cast<DrawerPresentationController*>(forwarded.get());
    ASSERT_NE(drawer, nullptr);
    EXPECT_EQ(drawer->drawerType(), DrawerType::Bottom);

    ViewController withoutDelegate;
    EXPECT_EQ(navigation.presentationController(&withoutDelegate, root, root), nullptr);
    EXPECT_EQ(navigation.animatorForPresentation(&withoutDelegate, root, root), nullptr);
    ViewController namingIt;
    // A different screen that names the navigation controller as its delegate: passing the request
    // on would lead straight back here without end, so the answer has to be null.
    namingIt.setTransitioningDelegate(&navigation);
    EXPECT_EQ(navigation.animatorForDismissal(&namingIt), nullptr);
}

}  // namespace
