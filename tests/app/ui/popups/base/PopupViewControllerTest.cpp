/*
 * Covers what the popups have in common: working out their size, showing over the window or popped
 * out of a presenter, and closing again. Over the window a popup gets a dimming view of its own
 * beneath it and slides in; its dismissal removes both views and then queues the completion.
 * Popped out, it is presented by another screen and deleted when that presentation ends. Small
 * popups that log their appearance hooks make the order of events visible, and a held animator
 * lets the tests look at the states in between.
 */
#include "tests/app/ui/popups/base/PopupFixture.h"

#include "app/platform/TransitionContext.h"
#include "app/ui/popups/presentation/PopoutModalPresentationController.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QPushButton>
#include <QVBoxLayout>

using namespace kuldar;

namespace {

// A popup whose content is one block of the given height; it logs its hooks.
class BlockPopup : public PopupViewController {
public:
    explicit BlockPopup(int contentHeight = 200) {
        auto* layout = new QVBoxLayout(this);
        // Without margins the content is exactly as high as the block, so the expected card
        // heights follow from its height alone.
        layout->setContentsMargins(0, 0, 0, 0);
        auto* block = new QWidget(this);
        block->setFixedHeight(contentHeight);
        layout->addWidget(block);
    }
    void willDisappear() override { log.append("willDisappear"); }

    QStringList log;

protected:
    void viewWillAppear(bool) override { log.append("willAppear"); }
    void viewDidAppear(bool) override { log.append("didAppear"); }
    // Logged under another name to keep it apart from willDisappear, which a dismissal calls just
    // before it.
    void viewWillDisappear(bool) override { log.append("willDisappearHook"); }
    void viewDidDisappear(bool) override { log.append("didDisappear"); }
};

// A type of its own, since the tests give makePopup a type and no arguments. 700 is more than nine
// tenths of a window 768 high (691.2) as well as of one 600 high (540).
class TallPopup : public BlockPopup {
public:
    TallPopup() : BlockPopup(700) {}
};

class PopupViewControllerTest : public test::PopupFixture {
protected:
    // Where a centred popup has its top left corner: 450 by 210 in a window of 1024 by 768 gives
    // (287, 279).
    QPoint centredOrigin(const QWidget* popup) const {
        return QPoint((window.width() - popup->width()) / 2, (window.height() - popup->height()) / 2);
    }
};

TEST_F(PopupViewControllerTest, AwokenPopupIsItsOwnCustomPresentationWithItsSizeWorkedOut) {
    auto* popup = makePopup<BlockPopup>();
    EXPECT_EQ(popup->transitioningDelegate(), popup);
    EXPECT_EQ(popup->modalPresentationStyle(), PresentationStyle::Custom);
    EXPECT_TRUE(popup->isViewLoaded());
    EXPECT_TRUE(popup->modalTransitioningDelegate().ignoreTapToDismiss);
    // The block's 200 plus 10 gives the height; 450 is the full width on a pad.
    EXPECT_EQ(popup->preferredContentSize(), QSize(450, 210));
}

TEST_F(PopupViewControllerTest, WidthFollowsTheIdiomAndTheKeyWindowWithFractionsDropped) {
    struct Case {
        InterfaceIdiom idiom;
        int windowWidth;
        double width;
        int contentWidth;
    };
    auto* popup = makePopup<BlockPopup>();
    // A pad card is 450 wide and a phone card 300, unless nine tenths of the window is less: 400
    // gives 360, and 333 gives 299.7. The preferred width keeps that fraction, while the content
    // size drops it and holds 299.
    for (const Case& c : {Case{InterfaceIdiom::Pad, 1000, 450, 450}, Case{InterfaceIdiom::Pad, 400, 360, 360},
                          Case{InterfaceIdiom::Phone, 1200, 300, 300}, Case{InterfaceIdiom::Phone, 333, 299.7, 299}}) {
        SCOPED_TRACE(c.windowWidth);
        Device::setIdiomForTesting(c.idiom);
        window.resize(c.windowWidth, 768);
        EXPECT_DOUBLE_EQ(popup->preferredWidth(), c.width);
        popup->calculatePreferredContentSize();
        EXPECT_EQ(popup->preferredContentSize().width(), c.contentWidth);
    }
}

TEST_F(PopupViewControllerTest, HeightIsTheContentPlusTenCappedAtNineTenthsOfTheWindow) {
    window.resize(1000, 600);
    EXPECT_DOUBLE_EQ(makePopup<BlockPopup>()->preferredHeight(), 210);
    // The content would need 710, but 0.9 * 600 = 540 is the limit.
    EXPECT_DOUBLE_EQ(makePopup<TallPopup>()->preferredHeight(), 540);
}

TEST_F(PopupViewControllerTest, WithoutKeyWindowTheSizeIsZeroAndNothingIsShown) {
    auto* popup = makePopup<BlockPopup>();
    // Hidden only after the popup was made, so the zeros show that both measures are taken from
    // the present key window and not remembered.
    window.hide();
    EXPECT_DOUBLE_EQ(popup->preferredWidth(), 0);
    EXPECT_DOUBLE_EQ(popup->preferredHeight(), 0);
    bool completed = false;
    popup->showFromWindowAnimated(true, [&] { completed = true; });
    settle();
    // Without a window the completion is dropped, so a caller must not wait for it.
    EXPECT_FALSE(completed);
    EXPECT_EQ(popup->parentWidget(), nullptr);
    EXPECT_EQ(popup->dimmingView(), nullptr);
    EXPECT_TRUE(popup->log.isEmpty());
}

TEST_F(PopupViewControllerTest, ShownOverTheWindowItSlidesInFromTheRightOverAnOpaqueDimming) {
    auto* popup = makePopup<BlockPopup>();
    // Stops the slide at its start, so that the positions before, during and after it can be
    // compared.
    Animator::setMode(Animator::Mode::Held);
    bool completed = false;
    popup->showFromWindowAnimated(false, [&] { completed = true; });

    QWidget* dimming = popup->dimmingView();
    ASSERT_NE(dimming, nullptr);
    EXPECT_EQ(dimming->parentWidget(), &window);
    EXPECT_EQ(dimming->geometry(), window.rect());
    EXPECT_EQ(dimming->palette().color(QPalette::Window), QColor(0, 0, 0, 204)) << "black at 0.8 from the start";
    EXPECT_EQ(popup->parentWidget(), &window);
    EXPECT_EQ(popup->size(), QSize(450, 210));
    // The start is the window's full width of 1024, which leaves none of the card visible; the
    // height is already the centred one, so only x changes.
    EXPECT_EQ(popup->pos(), QPoint(1024, (768 - 210) / 2)) << "just beyond the right edge";
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, 0.2) << "animated or not";
    EXPECT_EQ(Animator::requests().last().curve, AnimationCurve::EaseOut);
    EXPECT_EQ(popup->log, QStringList{"willAppear"});
    EXPECT_FALSE(completed);

    Animator::advanceHeld(0.5);
    // Only a range is checked halfway, because with an easing curve half the time is not half the
    // way.
    EXPECT_GT(popup->x(), centredOrigin(popup).x());
    EXPECT_LT(popup->x(), 1024);
    Animator::finishHeld();
    EXPECT_TRUE(completed);
    EXPECT_EQ(popup->pos(), centredOrigin(popup));
    EXPECT_EQ(popup->log, (QStringList{"willAppear", "didAppear"}));

    // The slide is over by now, so the popup has to follow its host's size by other means than the
    // animation.
    window.resize(800, 600);
    EXPECT_EQ(popup->pos(), centredOrigin(popup)) << "it stays centred in its host";
    EXPECT_EQ(dimming->geometry(), window.rect());
}

TEST_F(PopupViewControllerTest, DismissalCollapsesThenRemovesBothViewsBeforeTheQueuedCompletion) {
    auto* popup = makePopup<BlockPopup>();
    popup->showFromWindowAnimated();
    // Drops what the showing left behind, so that the log and the requests below belong to the
    // dismissal alone.
    popup->log.clear();
    Animator::clearRequests();
    Animator::setMode(Animator::Mode::Held);
    QStringList seen;
    popup->dismissViewAnimated(false, [&] {
        // Records what the caller finds when the completion runs: both views must be gone by then.
        seen.append(QString("completion with %1 dimming, parent %2")
                        .arg(dimmingViews().size())
                        .arg(popup->parentWidget() == &window ? "window" : "none"));
    });
    EXPECT_EQ(popup->log, (QStringList{"willDisappear", "willDisappearHook"})) << "willDisappear first";
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests().last().duration, 0.1);
    EXPECT_EQ(Animator::requests().last().curve, AnimationCurve::EaseOut);
    const QPoint centre = popup->geometry().center();
    Animator::advanceHeld(0.5);
    EXPECT_LT(popup->width(), 450);
    // Widths and positions are whole pixels, so the centre may shift slightly from rounding as the
    // card shrinks.
    EXPECT_LE((popup->geometry().center() - centre).manhattanLength(), 2) << "it shrinks about its centre";

    Animator::finishHeld();
    EXPECT_TRUE(seen.isEmpty()) << "the completion waits for a later turn of the main queue";
    // The removal and the last hook come with the end of the animation; only the completion is
    // left on the queue.
    EXPECT_EQ(popup->log.last(), "didDisappear");
    EXPECT_FALSE(popup->isVisible());
    queue.runUntilIdle();
    EXPECT_EQ(seen, QStringList{"completion with 0 dimming, parent none"});
}

TEST_F(PopupViewControllerTest, DismissOnAPopupOverTheWindowIsTheViewDismissalWithoutCompletion) {
    auto* popup = makePopup<BlockPopup>();
    popup->showFromWindowAnimated();
    popup->dismiss();
    settle();
    // The log holds the same hooks in the same order as a view dismissal, with willDisappear ahead
    // of the appearance hook.
    EXPECT_EQ(popup->log, (QStringList{"willAppear", "didAppear", "willDisappear", "willDisappearHook", "didDisappear"}));
    EXPECT_TRUE(dimmingViews().isEmpty());
    EXPECT_EQ(popup->parentWidget(), nullptr);
}

TEST_F(PopupViewControllerTest, TwoPopupsStackEachOverItsOwnDimming) {
    auto* first = makePopup<BlockPopup>();
    auto* second = makePopup<TallPopup>();
    first->showFromWindowAnimated();
    second->showFromWindowAnimated();
    const QList<QWidget*> dimmings = dimmingViews();
    ASSERT_EQ(dimmings.size(), 2);
    const QObjectList order = window.children();  // bottom to top
    // From the bottom up the order is first dimming, first popup, second dimming, second popup, so
    // the second dimming covers the first popup too.
    EXPECT_LT(order.indexOf(dimmings[0]), order.indexOf(first));
    EXPECT_LT(order.indexOf(first), order.indexOf(dimmings[1]));
    EXPECT_LT(order.indexOf(dimmings[1]), order.indexOf(second));

    second->dismissViewAnimated();
    settle();
    EXPECT_EQ(dimmingViews(), QList<QWidget*>{dimmings[0]}) << "the first stays dimmed by its own";
    EXPECT_TRUE(first->isVisible());
    // The first popup is covered and uncovered without any hook being called, since it never left
    // the window.
    EXPECT_EQ(first->log, (QStringList{"willAppear", "didAppear"}));
}

TEST_F(PopupViewControllerTest, ShowingTheSamePopupAgainReplacesItsDimming) {
    auto* popup = makePopup<BlockPopup>();
    popup->showFromWindowAnimated();
    popup->showFromWindowAnimated();
    EXPECT_EQ(dimmingViews().size(), 1);
    // The second showing finds the popup already in the window, so the hooks are not run again.
    EXPECT_EQ(popup->log, (QStringList{"willAppear", "didAppear"}));
    popup->dismissViewAnimated();
    settle();
    // A dimming view forgotten by the second showing would stay and keep swallowing the clicks
    // meant for the window.
    EXPECT_TRUE(dimmingViews().isEmpty()) << "nothing is left covering the window";
}

TEST_F(PopupViewControllerTest, ClickOnTheDimmingDoesNothingAndReachesNothingBelow) {
    auto* below = new QPushButton("Below", root);
    below->setGeometry(10, 10, 100, 40);
    below->show();
    int belowClicks = 0;
    QObject::connect(below, &QPushButton::clicked, [&] { ++belowClicks; });
    auto* popup = makePopup<BlockPopup>();
    popup->showFromWindowAnimated();
    // The point lies within the button, which spans 10 to 110 across and 10 to 50 down, so the
    // click would reach it if the dimming let it through.
    test::clickAt(window, {30, 30});
    settle();
    EXPECT_EQ(belowClicks, 0);
    EXPECT_TRUE(popup->isVisible());
    EXPECT_EQ(dimmingViews().size(), 1);
}

TEST_F(PopupViewControllerTest, PopOutGrowsOutOfTheSenderAndTheDismissalEndsThePresentation) {
    auto* sender = new QPushButton("Open", root);
    sender->setGeometry(40, 500, 120, 40);
    sender->show();
    // Watched weakly, because the end of the presentation deletes the popup.
    QPointer<BlockPopup> popup = makePopup<BlockPopup>();
    bool completed = false;
    popup->showFromViewController(root, true, sender, [&] { completed = true; });
    EXPECT_TRUE(completed);
    EXPECT_EQ(popup->presentingViewController(), root.data());
    EXPECT_TRUE(root->definesPresentationContext());
    // The sender is a direct child of the presenter, so its own geometry is already the rectangle
    // to grow from.
    EXPECT_EQ(popup->modalTransitioningDelegate().startingRect, QRect(40, 500, 120, 40));
    EXPECT_EQ(popup->modalTransitioningDelegate().targetSize, QSize(0, 0));
    EXPECT_EQ(popup->size(), QSize(450, 210));
    EXPECT_EQ(popup->log, (QStringList{"willAppear", "didAppear"}));

    popup->dismiss();
    settle();
    EXPECT_TRUE(popup.isNull()) << "the presentation let go of it";
}

// Escape that no widget took closes a popup whose close button only closes it, over the window
// or popped out; a popup that waits for an answer stays.
TEST_F(PopupViewControllerTest, EscapeClosesAPopupThatClosesOnEscapeOnly) {
    // The key goes to the root screen and not to the popup, as a key press would that no widget
    // had taken.
    const auto escape = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(root, &key);
        settle();
    };
    for (const bool dismisses : {true, false}) {
        SCOPED_TRACE(dismisses ? "closes on Escape" : "waits for an answer");
        QPointer<BlockPopup> over = makePopup<BlockPopup>();
        over->setDismissesOnEscape(dismisses);
        over->showFromWindowAnimated();
        settle();
        escape();
        // A popup over the window outlives its dismissal, so its log tells whether it closed. The
        // popped-out one below is deleted when it closes, so there the null pointer tells.
        EXPECT_EQ(over->log.contains("didDisappear"), dismisses);
        // A popup that stayed is closed by hand, or it would still cover the window in the next
        // part.
        if (dismisses) EXPECT_TRUE(dimmingViews().isEmpty());
        else over->dismissViewAnimated();
        settle();

        QPointer<BlockPopup> popped = makePopup<BlockPopup>();
        popped->setDismissesOnEscape(dismisses);
        popped->showFromViewController(root, false);
        settle();
        escape();
        EXPECT_EQ(popped.isNull(), dismisses);
        if (popped) popped->dismiss();
        settle();
    }
}

TEST_F(PopupViewControllerTest, PopOutWithoutSenderStartsInTheMiddleOfThePresenter) {
    auto* popup = makePopup<BlockPopup>();
    // A plain QObject has no place on the screen, so it is treated like no sender. The start is
    // then a rectangle without size at 1024 / 2 and 768 / 2. The popup is its parent and deletes
    // it.
    popup->showFromViewController(root, false, new QObject(popup));
    EXPECT_EQ(popup->modalTransitioningDelegate().startingRect, QRect(512, 384, 0, 0));
    // Being presented must not run the hook that belongs to leaving.
    EXPECT_FALSE(popup->log.contains("willDisappear"));
    popup->dismiss();
    settle();
}

TEST_F(PopupViewControllerTest, TransitioningRequestsGoToTheDelegateOfTheScreenConcerned) {
    auto* popup = makePopup<BlockPopup>();
    // For the popup itself its own modal delegate answers. For another screen the request is
    // passed to that screen's transitioning delegate.
    auto own = popup->presentationController(popup, root, root);
    EXPECT_NE(dynamic_cast<PopoutModalPresentationController*>(own.get()), nullptr);
    EXPECT_NE(popup->animatorForPresentation(popup, root, root), nullptr);
    EXPECT_NE(popup->animatorForDismissal(popup), nullptr);

    // A screen without a delegate gets null for the controller and the animator; the popup does
    // not lend it its own.
    ViewController plain;
    EXPECT_EQ(popup->presentationController(&plain, root, root), nullptr);
    EXPECT_EQ(popup->animatorForDismissal(&plain), nullptr);
    ModalTransitioningDelegate delegate;
    plain.setTransitioningDelegate(&delegate);
    EXPECT_NE(dynamic_cast<PopoutModalPresentationController*>(popup->presentationController(&plain, root, root).get()),
              nullptr);
    EXPECT_NE(popup->animatorForPresentation(&plain, root, root), nullptr);
}

TEST_F(PopupViewControllerTest, CardIsRoundedOverTheDarkenedWindow) {
    auto* popup = makePopup<BlockPopup>();
    popup->showFromWindowAnimated();
    const QImage shot = test::screenshot(window, "popup-base-over-window");
    const QRect card = popup->geometry();
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {5, 5}), QColor(48, 48, 48))) << "the window at a fifth of its light";
    EXPECT_TRUE(test::colorNear(test::pixel(shot, card.center()), Qt::white));
    // The corner pixel of the card's rectangle lies outside the curve, so the darkened window has
    // to show through there.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, card.topLeft()), QColor(48, 48, 48))) << "a rounded corner";
    // 9 pixels along and 1 down the curve has already been passed, so the card's white begins.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, card.topLeft() + QPoint(9, 1)), Qt::white));
}

}  // namespace
