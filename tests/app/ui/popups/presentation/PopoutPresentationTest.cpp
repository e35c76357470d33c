/*
 * Checks the popout transition at two levels: first the arithmetic of sizes, frames and motion,
 * then whole presentations in a window, driven through the transitioning delegate. Animations
 * finish at once by default, so a test that looks into the middle of a transition switches the
 * animator to Held, steps it with advanceHeld and ends it with finishHeld. The expected frames
 * rest on the fixture's 1000 by 700 window, whose middle is (500, 350). Options on the shared
 * delegate have to be set before the card is presented, because a presentation controller keeps
 * them as they were when it was made.
 */
#include "tests/app/ui/popups/presentation/PresentationFixture.h"

#include "app/platform/NotificationCenter.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/popups/presentation/ModalTransitionAnimator.h"
#include "app/ui/popups/presentation/ModalTransitioningDelegate.h"
#include "app/ui/popups/presentation/PopoutGeometry.h"
#include "app/ui/popups/presentation/PopoutModalPresentationController.h"
#include "app/ui/popups/presentation/PopoutSnapshot.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

using namespace kuldar;

namespace {

// The second size is a fallback for a target of 0 by 0 only. A target of 0 by 300 is kept, so one
// zero side gives a card without width rather than the fallback.
TEST(PopoutGeometryTest, CardSizeIsTheTargetUnlessBothItsSidesAreZero) {
    EXPECT_EQ(PopoutGeometry::cardSize({400, 300}, {200, 100}), QSize(400, 300));
    EXPECT_EQ(PopoutGeometry::cardSize({0, 300}, {200, 100}), QSize(0, 300));
    EXPECT_EQ(PopoutGeometry::cardSize({0, 0}, {200, 100}), QSize(200, 100));
    EXPECT_EQ(PopoutGeometry::cardSize({0, 0}, {0, 0}), QSize(0, 0));
}

// A target centre of (0, 0) means the middle of the container, and other points are taken
// literally. The origin is the centre minus half the card, rounded towards minus infinity and not
// towards zero: a card 201 wide centred on x = 0 starts at -100.5, which becomes -101.
TEST(PopoutGeometryTest, CardFrameIsCentredWithItsOriginRoundedDown) {
    struct Case {
        QSize card;
        QPoint targetCenter;
        QRect frame;
    };
    for (const Case& c : {
             Case{{301, 200}, {0, 0}, {349, 250, 301, 200}},   // 500 - 150.5 = 349.5
             Case{{400, 300}, {0, 0}, {300, 200, 400, 300}},
             Case{{0, 0}, {0, 0}, {500, 350, 0, 0}},            // nothing to show: a point at the middle
             Case{{200, 101}, {300, 100}, {200, 49, 200, 101}},  // 100 - 50.5 = 49.5
             Case{{201, 100}, {0, 1}, {-101, -49, 201, 100}},   // (0, 1) is a point, not "centred"
         }) {
        EXPECT_EQ(PopoutGeometry::cardFrame({1000, 700}, c.card, c.targetCenter), c.frame);
    }
}

TEST(PopoutGeometryTest, MotionGrowsFromAHundredthAndShrinksWhileFading) {
    const PopoutMotion grow = PopoutMotion::growing(QRectF(90, 490, 20, 20), QRect(300, 200, 400, 300));
    // Only the centre of the starting rectangle matters. Its 20 by 20 size gives the centre (100,
    // 500), but the scale starts at 0.01 whatever the ratio of the two widths.
    EXPECT_EQ(grow.at(0), (PopoutPose{{100, 500}, 0.01, 1}));
    // The true centre is wanted, 300 + 400 / 2 = 500. QRect::center() works in whole pixels from
    // the last column, 699, and would give 499.
    EXPECT_EQ(grow.at(1), (PopoutPose{{500, 350}, 1, 1}));
    EXPECT_GT(grow.at(1.1).scale, 1.0) << "the spring overshoots";
    const PopoutMotion shrink = PopoutMotion::shrinking(QRect(300, 200, 400, 300), QRectF(100, 500, 0, 0));
    EXPECT_EQ(shrink.at(1), (PopoutPose{{100, 500}, 0.01, 0}));
    // Progress may pass 1 because of the spring. The scale is free to follow it, but a fade
    // running on to 1 - 1.1 = -0.1 has to stop at 0.
    EXPECT_DOUBLE_EQ(shrink.at(1.1).alpha, 0.0);
}

class PopoutTest : public test::PresentationFixture {
protected:
    // Presents a card from the root with the delegate, which the test keeps.
    ModalViewController* presentCard(bool animated = true, QSize preferred = {400, 300}) {
        ModalViewController* card = makeCard(preferred);
        card->setTransitioningDelegate(&delegate);
        root->present(card, animated);
        return card;
    }
    // Looks the dimming up by its object name under the card's parent, so the card must already be
    // presented. The result is null when there is no such view.
    static BackdropView* dimmingOf(ViewController* card) {
        return card->parentWidget()->findChild<BackdropView*>("dimmingView");
    }
    // The point lies near the window's corner, clear of the centred cards, so the click lands on
    // the topmost dimming.
    static void tapDimming(Window& window) { test::clickAt(window, {10, 10}); }
    // The card's moving picture (an earlier one may wait, hidden, for its deletion).
    static PopoutSnapshot* snapshotOf(ViewController* card) {
        for (PopoutSnapshot* snapshot : card->parentWidget()->findChildren<PopoutSnapshot*>())
            if (snapshot->isVisible()) return snapshot;
        return nullptr;
    }

    // The cards point to this delegate, so it has to outlive their presentations. The fixture's
    // TearDown dismisses what is left while this member still exists.
    ModalTransitioningDelegate delegate;
};

TEST_F(PopoutTest, CardStandsCentredOverTheBlackDimming) {
    // The target wins over the preferred 400 by 300 that presentCard gives the card.
    delegate.targetSize = QSize(301, 200);
    ModalViewController* card = presentCard();
    EXPECT_EQ(card->geometry(), QRect(349, 250, 301, 200));
    BackdropView* dimming = dimmingOf(card);
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(dimming->geometry(), window.rect());
    EXPECT_DOUBLE_EQ(dimming->alpha(), 1.0);
    EXPECT_EQ(dimming->color(), PopoutModalPresentationController::dimmingColor());
    EXPECT_FLOAT_EQ(dimming->color().alphaF(), 0.8f);

    const QImage shot = test::screenshot(window, "popout-card-over-dimming");
    // Black at 0.8 lets 0.2 of the root's 240 through: 240 * 0.2 = 48 in each channel.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {5, 5}), QColor(48, 48, 48))) << "the root at a fifth of its light";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {500, 350}), cardColor));
    // The card begins at x = 349, so column 348 is the last one that still shows the dimming.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {348, 350}), QColor(48, 48, 48))) << "just left of the card";
}

// The one way presenters make a sheet: its size is both the card's and its preferred one.
TEST_F(PopoutTest, APreparedSheetStandsAtItsSizeAndLeavesIntoItsStart) {
    // Made with another size on purpose: if prepareSheet left the preferred size alone, 400 by 300
    // would show up below.
    ModalViewController* card = makeCard({400, 300});
    delegate.prepareSheet(*card, QRect(40, 500, 20, 20), QSize(301, 200));
    EXPECT_EQ(card->preferredContentSize(), QSize(301, 200));
    EXPECT_EQ(card->modalPresentationStyle(), PresentationStyle::Custom);
    EXPECT_EQ(card->transitioningDelegate(), &delegate);
    EXPECT_EQ(delegate.startingRect, QRect(40, 500, 20, 20));
    root->present(card, false);
    EXPECT_EQ(card->geometry(), QRect(349, 250, 301, 200));
}

TEST_F(PopoutTest, DelegateHandsOutFreshPiecesWithItsOptionsAsTheyAreThen) {
    delegate.startingRect = QRect(40, 500, 120, 40);
    delegate.targetSize = QSize(300, 200);
    delegate.targetCenter = QPoint(600, 300);
    delegate.ignoreTapToDismiss = true;
    int blockRuns = 0;
    delegate.dismissBlock = [&] { ++blockRuns; };
    ViewController presented;
    auto first = delegate.presentationController(&presented, root, root);
    // Changed between the two calls: the first controller must still report 300 by 200, and the
    // second must see 10 by 10.
    delegate.targetSize = QSize(10, 10);
    auto second = delegate.presentationController(&presented, root, root);
    auto* popout = dynamic_cast<PopoutModalPresentationController*>(first.get());
    ASSERT_NE(popout, nullptr);
    EXPECT_NE(first.get(), second.get());
    EXPECT_EQ(popout->options().startingRect, QRect(40, 500, 120, 40));
    EXPECT_EQ(popout->options().targetSize, QSize(300, 200));
    EXPECT_EQ(popout->options().targetCenter, QPoint(600, 300));
    EXPECT_TRUE(popout->options().ignoreTapToDismiss);
    // Called through the controller's copy of the options, which must still reach the lambda
    // above.
    popout->options().dismissBlock();
    EXPECT_EQ(blockRuns, 1);
    EXPECT_EQ(static_cast<PopoutModalPresentationController*>(second.get())->options().targetSize, QSize(10, 10));

    auto in = delegate.animatorForPresentation(&presented, root, root);
    auto out = delegate.animatorForDismissal(&presented);
    auto* grow = dynamic_cast<ModalTransitionAnimator*>(in.get());
    auto* shrink = dynamic_cast<ModalTransitionAnimator*>(out.get());
    ASSERT_TRUE(grow && shrink);
    EXPECT_TRUE(grow->isPresenting());
    EXPECT_FALSE(shrink->isPresenting());
    EXPECT_EQ(shrink->startingRect(), QRect(40, 500, 120, 40));
}

TEST_F(PopoutTest, GrowsOutOfTheButtonAndShrinksBackIntoIt) {
    delegate.startingRect = button->geometry();
    // Has to come before the presentation. In the fixture's Immediate mode the card would already
    // stand in its place when presentCard returns, with no moving picture left to inspect.
    Animator::setMode(Animator::Mode::Held);
    ModalViewController* card = presentCard();
    Animator::advanceHeld(0);
    auto* snapshot = snapshotOf(card);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_FALSE(card->isVisible()) << "its picture moves in its place";
    // The conversion to QRectF keeps the centre exact: the button at (40, 500), 120 by 40, gives
    // (100, 520), where QRect::center() would give (99, 519).
    EXPECT_EQ(snapshot->pose(), (PopoutPose{QRectF(button->geometry()).center(), 0.01, 1}));
    EXPECT_DOUBLE_EQ(dimmingOf(card)->alpha(), 0.0);
    Animator::advanceHeld(0.1);
    // The bounds are loose, so they do not pin the exact spring curve. They only show the picture
    // under way, its centre rising from the button's 520 towards the window's 350.
    EXPECT_GT(snapshot->pose().scale, 0.1);
    EXPECT_LT(snapshot->pose().scale, 0.9);
    EXPECT_GT(snapshot->pose().centre.y(), 350);
    EXPECT_LT(snapshot->pose().centre.y(), button->geometry().center().y());
    test::screenshot(window, "popout-card-growing");
    Animator::finishHeld();
    EXPECT_TRUE(card->isVisible());
    EXPECT_DOUBLE_EQ(dimmingOf(card)->alpha(), 1.0);

    // Asked before the dismissal, because the helper looks only at the last animation requested.
    expectLastSpring(0.4, 0.8, 2.0);

    card->dismiss(true);
    Animator::advanceHeld(1);
    // Fetched again, since the pointer from the growing phase may belong to a picture that is
    // hidden or already deleted.
    snapshot = snapshotOf(card);
    ASSERT_NE(snapshot, nullptr);
    EXPECT_EQ(snapshot->pose(), (PopoutPose{QRectF(button->geometry()).center(), 0.01, 0}));
    Animator::finishHeld();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
}

TEST_F(PopoutTest, WithoutAStartingRectangleTheCardComesFromTheMiddle) {
    Animator::setMode(Animator::Mode::Held);
    ModalViewController* card = presentCard();
    Animator::advanceHeld(0);
    auto* snapshot = snapshotOf(card);
    ASSERT_NE(snapshot, nullptr);
    // With no starting rectangle set, the motion begins at the middle of the window, where the
    // card will stand, so only its size changes.
    EXPECT_EQ(snapshot->pose().centre, QPointF(500, 350));
    Animator::finishHeld();
}

TEST_F(PopoutTest, TapOnTheDimmingFollowsTheHudTheIgnoreFlagAndTheBlock) {
    ManualQueue queue;
    MainQueue::install(&queue);
    struct Case {
        bool hud;
        bool ignore;
        bool block;
        int blockRuns;  // after two taps
        bool dismissed;
    };
    // A showing HUD or the ignore flag refuses the tap, and the flag also beats the block: the
    // third case has both and the block never runs. A block replaces the dismissal, so in the
    // fourth case the card stays and two taps run it twice. With none of them the first tap
    // dismisses the card.
    for (const Case& c : {Case{true, false, false, 0, false}, Case{false, true, false, 0, false},
                          Case{false, true, true, 0, false}, Case{false, false, true, 2, false},
                          Case{false, false, false, 0, true}}) {
        int runs = 0;
        delegate.ignoreTapToDismiss = c.ignore;
        // The lambda refers to this round's counter but stays in the delegate after the round. The
        // next round replaces it before presenting, and the last one leaves nullptr.
        delegate.dismissBlock = c.block ? std::function<void()>([&] { ++runs; }) : nullptr;
        QPointer<ModalViewController> card = presentCard();
        if (c.hud) {
            ProgressHud::show("Saving");
            // The HUD takes the clicks itself; the dimming would still refuse a tap while it shows.
            dimmingOf(card)->tapped();
        } else {
            tapDimming(window);
            // The first tap may have dismissed and deleted the card, which the QPointer then shows
            // as null. The second tap is only for a card that is still there.
            if (card) tapDimming(window);
        }
        EXPECT_EQ(runs, c.blockRuns) << c.hud << c.ignore << c.block;
        EXPECT_EQ(root->presentedViewController() == nullptr, c.dismissed) << c.hud << c.ignore << c.block;
        // Rounds whose tap was refused or handed to the block still have a card up, so the stage
        // is cleared before the next one.
        ProgressHud::dismiss();
        root->dismiss(false);
    }
    // The queue is local to this test and has to be uninstalled before it goes out of scope.
    MainQueue::install(nullptr);
}

TEST_F(PopoutTest, ACancelledPresentationLeavesNoDimming) {
    test::Cancelling<ModalTransitioningDelegate> cancelling;
    ModalViewController* card = makeCard({300, 200});
    card->setTransitioningDelegate(&cancelling);
    root->present(card, true);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
    // Done here because the delegate is a local: TearDown's own dismissal would come after its
    // destruction.
    root->dismiss(false);
}

TEST_F(PopoutTest, DismissedDuringItsOwnPresentationLeavesNothingBehind) {
    Animator::setMode(Animator::Mode::Held);
    ModalViewController* card = presentCard();
    // The held presentation has not finished, so this dismissal arrives in the middle of it. The
    // single finishHeld below must settle both.
    card->dismiss(true);
    Animator::finishHeld();
    EXPECT_EQ(root->presentedViewController(), nullptr);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
    const auto snapshots = window.findChildren<PopoutSnapshot*>();
    // A picture may outlast its transition as a hidden widget waiting for deletion, so the check
    // is that none is visible, not that none exists.
    EXPECT_TRUE(std::none_of(snapshots.begin(), snapshots.end(), [](PopoutSnapshot* s) { return s->isVisible(); }));
}

TEST_F(PopoutTest, ASecondCardFromABusyPresenterOfNoSizeStacksWithItsOwnDimming) {
    ModalViewController* empty = presentCard(true, QSize(0, 0));
    // Neither the target nor the preferred size gives anything, so the card is an empty rectangle
    // at the window's middle. It still counts as presented and still has its own dimming.
    EXPECT_EQ(empty->geometry(), QRect(500, 350, 0, 0));
    ModalViewController* second = makeCard({200, 100});
    ModalTransitioningDelegate secondDelegate;
    second->setTransitioningDelegate(&secondDelegate);
    root->present(second, true);  // the root already presents: the card goes on top of the chain
    EXPECT_EQ(second->presentingViewController(), empty);
    EXPECT_EQ(second->geometry(), QRect(400, 300, 200, 100));
    EXPECT_EQ(visibleBackdrops().size(), 2);
    tapDimming(window);  // the upper dimming: only the second card goes
    EXPECT_EQ(empty->presentedViewController(), nullptr);
    EXPECT_EQ(visibleBackdrops().size(), 1);
    root->dismiss(true);
    EXPECT_TRUE(visibleBackdrops().isEmpty());
}

TEST_F(PopoutTest, ContainerResizeKeepsTheDimmingOverItAndTheCardCentred) {
    delegate.targetSize = QSize(400, 300);
    ModalViewController* card = presentCard();
    window.resize(1200, 800);
    EXPECT_EQ(dimmingOf(card)->geometry(), QRect(0, 0, 1200, 800));
    // The card keeps its size and is centred anew without being presented again: (1200 - 400) / 2
    // = 400 and (800 - 300) / 2 = 250.
    EXPECT_EQ(card->geometry(), QRect(400, 250, 400, 300));
}

TEST_F(PopoutTest, ModalScreenTurnsAndShowsItsStatusBarAsItsPresenterDoes) {
    class PortraitCard : public ModalViewController {
    public:
        // Both answers differ from what a modal screen without a presenter gives on Pad, so they
        // can be recognised when the upper card repeats them.
        bool shouldAutorotate() const override { return false; }
        InterfaceOrientationMask supportedInterfaceOrientations() const override { return InterfaceOrientationMaskPortrait; }
    };
    ModalViewController loose;
    EXPECT_TRUE(loose.shouldAutorotate());
    EXPECT_EQ(loose.supportedInterfaceOrientations(), InterfaceOrientationMaskLandscape) << "the desktop is a tablet";
    Device::setIdiomForTesting(InterfaceIdiom::Phone);
    EXPECT_EQ(loose.supportedInterfaceOrientations(), InterfaceOrientationMaskPortrait);
    // The idiom is global. Back on Pad, a screen deciding for itself would answer landscape, so
    // the portrait below can only come from the presenter.
    Device::setIdiomForTesting(InterfaceIdiom::Pad);

    auto* lower = new PortraitCard;
    lower->setModalPresentationStyle(PresentationStyle::Custom);
    lower->setTransitioningDelegate(&delegate);
    root->present(lower, false);
    EXPECT_TRUE(static_cast<ModalViewController*>(lower)->presentingViewController() == root.data());
    ModalViewController* upper = makeCard({100, 100});
    upper->setTransitioningDelegate(&delegate);
    lower->present(upper, false);
    EXPECT_FALSE(upper->shouldAutorotate());
    EXPECT_EQ(upper->supportedInterfaceOrientations(), InterfaceOrientationMaskPortrait);

    ApplicationStatusBar::setHidden(true);
    ApplicationStatusBar::setStyle(StatusBarStyle::LightContent);
    EXPECT_TRUE(upper->prefersStatusBarHidden());
    EXPECT_EQ(upper->preferredStatusBarStyle(), StatusBarStyle::LightContent);
    // The status bar state belongs to the whole application, so it is put back for the tests that
    // follow.
    ApplicationStatusBar::setHidden(false);
    ApplicationStatusBar::setStyle(StatusBarStyle::Default);
}

}  // namespace
