/*
 * Checks how screens are presented over one another in a Window and how they leave again: where
 * they are placed, which life-cycle calls they get in what order, and who gets the keyboard. The
 * fixture shows a root screen in a 1000 by 700 window, and the screens write to one shared log
 * that takeLog() reads and empties. Later tests plug in a custom controller and animators, then
 * call present() and dismiss() from inside disappearance hooks to check that overlapping requests
 * are ignored or put off. Dismissed screens go by deferred delete, so tests flush those events
 * before checking deletion.
 */
#include "tests/app/platform/RecordingScreen.h"

#include "app/platform/EscapeClosable.h"
#include "app/platform/PresentationController.h"
#include "app/platform/PresentationStack.h"
#include "app/platform/TransitionContext.h"
#include "app/platform/TransitioningDelegate.h"
#include "app/platform/Window.h"

#include <QApplication>
#include <QCoreApplication>
#include <QLineEdit>
#include <QMouseEvent>
#include <QKeyEvent>
#include <QPushButton>

#include <functional>

using namespace kuldar;
using kuldar::test::RecordingScreen;

namespace {

class Presentation : public kuldar::test::ScreenTest {
protected:
    // The base set-up runs first. The root is in a shown window before a test presents anything,
    // since a screen outside a window presents nothing.
    void SetUp() override {
        ScreenTest::SetUp();
        root = new RecordingScreen("root", &log);
        window.resize(1000, 700);
        window.setRootViewController(root);
        window.show();
    }

    // A 200 x 150 popover anchored at a button of the root at `anchorFrame`.
    RecordingScreen* presentPopover(QRect anchorFrame) {
        auto* anchor = new QPushButton("Sort", root);
        anchor->setGeometry(anchorFrame);
        auto* card = new RecordingScreen("card", &log);
        card->setModalPresentationStyle(PresentationStyle::Popover);
        card->setPreferredContentSize({200, 150});
        card->setPopoverSource(anchor);
        root->present(card, true);
        return card;
    }

    Window window;
    RecordingScreen* root = nullptr;
};

TEST_F(Presentation, FullWindowCoversTheWindowAndFollowsItsSize) {
    // QPointer turns null when the screen is deleted, which lets the end of the test see that
    // dismissal disposed of it.
    QPointer<RecordingScreen> card = new RecordingScreen("card", &log);
    root->present(card, false);
    EXPECT_EQ(card->mapTo(&window, QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(card->size(), QSize(1000, 700));
    window.resize(1100, 750);
    EXPECT_EQ(card->size(), QSize(1100, 750));
    card->dismiss(false);
    // Without a running event loop, objects passed to deleteLater() stay alive until deferred
    // deletes are sent by hand.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(card.isNull());
}

TEST_F(Presentation, PopoverStandsUnderItsAnchorAndAClickOutsideDismissesIt) {
    RecordingScreen* card = presentPopover({400, 100, 80, 30});
    // Centred under the anchor: its middle is 400 + 80 / 2 = 440, and half the card's width less
    // gives 340. The anchor ends at 100 + 30 = 130, and a gap of 8 gives 138.
    EXPECT_EQ(QRect(card->mapTo(&window, QPoint(0, 0)), card->size()), QRect(340, 138, 200, 150));
    QWidget* backdrop = card->parentWidget();
    QMouseEvent click(QEvent::MouseButtonPress, QPointF(5, 5), backdrop->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                      Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(backdrop, &click);
    EXPECT_EQ(root->presentedViewController(), nullptr);
}

// A full-window screen takes the keyboard from the screen it covers, and Escape closes it when
// it closes on Escape (as the Sensor Data screen does); one that does not stays.
TEST_F(Presentation, EscapeReachesAFullWindowScreenOverOneThatHadTheKeyboard) {
    class ClosingScreen : public RecordingScreen, public EscapeClosable {
    public:
        using RecordingScreen::RecordingScreen;
        bool escapePressed() override {
            dismiss(false);
            return true;
        }
    };
    auto* field = new QLineEdit(root);
    field->setFocus();
    const struct {
        const char* name;
        bool closes;
    } rows[] = {{"closes on Escape", true}, {"has no close", false}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        QPointer<RecordingScreen> sheet = row.closes ? new ClosingScreen("sheet", &log) : new RecordingScreen("sheet", &log);
        root->present(sheet, false);
        // The window's own focus widget is asked, which does not need the window to be the active
        // one on the desktop.
        QWidget* focused = window.focusWidget();
        ASSERT_NE(focused, nullptr);
        EXPECT_FALSE(focused == field) << "the covered field keeps no keyboard";
        QKeyEvent escape(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier);
        QApplication::sendEvent(focused, &escape);
        EXPECT_EQ(root->presentedViewController() == nullptr, row.closes);
        // The screen that ignores Escape is still up and has to be taken down here, so that no row
        // leaves one presented.
        if (root->presentedViewController()) sheet->dismiss(false);
    }
}

TEST_F(Presentation, PopoverNearTheBottomOpensAboveItsAnchor) {
    RecordingScreen* card = presentPopover({900, 640, 80, 30});
    // Below the anchor the card would end at 640 + 30 + 8 + 150 = 828, past the window's 700, so
    // it goes above: 640 - 8 - 150 = 482. Centred, it would run from 840 to 1040, so it is pushed
    // left to 1000 - 200 - 8 = 792.
    EXPECT_EQ(QRect(card->mapTo(&window, QPoint(0, 0)), card->size()), QRect(792, 482, 200, 150));
}

TEST_F(Presentation, OverContextCoversOnlyTheScreenThatDefinesIt) {
    auto* side = new RecordingScreen("side", &log);
    side->setGeometry(600, 0, 400, 700);
    root->addChildViewController(side);
    // Marks side as the screen that OverCurrentContext covers; the card then takes side's frame
    // and not the whole window.
    side->setDefinesPresentationContext(true);
    auto* card = new RecordingScreen("card", &log);
    card->setModalPresentationStyle(PresentationStyle::OverCurrentContext);
    side->present(card, false);
    EXPECT_EQ(card->presentingViewController(), side);
    EXPECT_EQ(QRect(card->mapTo(&window, QPoint(0, 0)), card->size()), QRect(600, 0, 400, 700));
}

// What a custom presentation (a pop-out card, a drawer) plugs in: its own controller with a
// backdrop and a frame, and its own animators, each asked in turn.
class CardController : public PresentationController {
public:
    CardController(ViewController* presented, ViewController* presenting, QStringList* log)
        : PresentationController(presented, presenting), log_(log) {}
    void presentationTransitionWillBegin() override {
        // The container owns the backdrop as its parent, so the controller keeps a plain pointer
        // and does not delete it.
        backdrop = new QWidget(containerView());
        backdrop->setObjectName("backdrop");
        backdrop->setGeometry(containerView()->rect());
        backdrop->show();
        // Mouse presses on the backdrop come to eventFilter() below, so a plain QWidget is enough
        // and needs no subclass.
        backdrop->installEventFilter(this);
        // Logs the duration known at this moment; the 0.4 expected by the test is GrowAnimator's,
        // so the animator has been asked for by now.
        log_->append(QString("willBegin %1").arg(transitionDuration()));
    }
    void presentationTransitionDidEnd(bool completed) override { log_->append(completed ? "didEnd" : "cancelled"); }
    void dismissalTransitionWillBegin() override { log_->append("dismissalWillBegin"); }
    void dismissalTransitionDidEnd(bool) override { log_->append("dismissalDidEnd"); }
    QRect frameOfPresentedViewInContainerView() const override { return {100, 100, 300, 200}; }
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (watched == backdrop && event->type() == QEvent::MouseButtonPress) {
            log_->append("backdrop tapped");
            presentedViewController()->dismiss(true);
            return true;
        }
        return PresentationController::eventFilter(watched, event);
    }
    QWidget* backdrop = nullptr;

private:
    QStringList* log_;
};

class GrowAnimator : public TransitionAnimator {
public:
    double transitionDuration(const TransitionContext&) const override { return 0.4; }
    void animateTransition(const std::shared_ptr<TransitionContext>& context) override {
        // The completion captures the shared context, which keeps it alive until the animation
        // ends, and then reports the transition as over; the end calls and the caller's own
        // completion come after that.
        context->track(Animator::animate({0.4, 0, AnimationCurve::Spring, 0.8, 2.0},
                                         {{context->presentedViewController(), "pos", context->presentedFrame().topLeft()}},
                                         [context] { context->completeTransition(true); }));
    }
};

class CardDelegate : public TransitioningDelegate {
public:
    explicit CardDelegate(QStringList* log) : log_(log) {}
    // Each request gets a new object whose ownership passes to the caller. The log is just
    // borrowed and has to outlive them.
    std::unique_ptr<PresentationController> presentationController(ViewController* presented, ViewController* presenting,
                                                                   ViewController*) override {
        return std::make_unique<CardController>(presented, presenting, log_);
    }
    std::unique_ptr<TransitionAnimator> animatorForPresentation(ViewController*, ViewController*, ViewController*) override {
        return std::make_unique<GrowAnimator>();
    }
    std::unique_ptr<TransitionAnimator> animatorForDismissal(ViewController*) override {
        return std::make_unique<GrowAnimator>();
    }

private:
    QStringList* log_;
};

TEST_F(Presentation, CustomPresentationTakesItsControllerAndAnimatorsFromTheDelegate) {
    CardDelegate delegate(&log);
    auto* card = new RecordingScreen("card", &log);
    card->setModalPresentationStyle(PresentationStyle::Custom);
    card->setTransitioningDelegate(&delegate);
    takeLog();
    root->present(card, true, [&] { log.append("presented"); });
    // The whole sequence is there when present() returns, as the animation does not wait for real
    // time here. The controller's calls come ahead of the screen's: willBegin before willAppear,
    // didEnd before didAppear, with the caller's completion last.
    EXPECT_EQ(takeLog(), QStringList({"card load", "willBegin 0.4", "card willAppear", "didEnd", "card didAppear", "presented"}));
    EXPECT_EQ(card->geometry(), QRect(100, 100, 300, 200));
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_EQ(Animator::requests()[0].curve, AnimationCurve::Spring);
    EXPECT_DOUBLE_EQ(Animator::requests()[0].springDamping, 0.8);
    // The controller was made inside the delegate, so the test finds its backdrop by object name
    // in the container.
    auto* backdrop = card->parentWidget()->findChild<QWidget*>("backdrop");
    ASSERT_NE(backdrop, nullptr);
    QMouseEvent tap(QEvent::MouseButtonPress, QPointF(5, 5), backdrop->mapToGlobal(QPointF(5, 5)), Qt::LeftButton,
                    Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(backdrop, &tap);
    EXPECT_EQ(takeLog(), QStringList({"backdrop tapped", "dismissalWillBegin", "card willDisappear", "dismissalDidEnd",
                                      "card didDisappear"}));
}

// A screen that runs what a test hands it from its disappearance hooks, as a screen that ends
// its own work (aiming, a sheet) when it goes does.
class HookedScreen : public RecordingScreen {
public:
    using RecordingScreen::RecordingScreen;
    std::function<void()> onWillDisappear;
    std::function<void()> onDidDisappear;

protected:
    void viewWillDisappear(bool animated) override {
        RecordingScreen::viewWillDisappear(animated);
        // The hook is emptied before it is called, so a dismissal it asks for cannot run it a
        // second time; the function taken out stays alive for the length of the call.
        if (onWillDisappear) std::exchange(onWillDisappear, {})();
    }
    void viewDidDisappear(bool animated) override {
        RecordingScreen::viewDidDisappear(animated);
        if (onDidDisappear) std::exchange(onDidDisappear, {})();
    }
};

// Asking again for a dismissal already under way, from the leaving screen's own hooks, changes
// nothing: the screen goes once, the presenter reappears once, and every completion runs after.
TEST_F(Presentation, DismissalAskedAgainWhileUnderWayIsIgnored) {
    // Each row says from which hook the second request comes, on which screen it is made, and
    // whether the dismissals animate.
    struct Case {
        const char* name;
        bool fromWillDisappear;
        bool byPresenter;
        bool animated;
    };
    const Case cases[] = {
        {"own didDisappear", false, false, false},
        {"own didDisappear, animated", false, false, true},
        {"presenter from didDisappear", false, true, true},
        {"own willDisappear", true, false, false},
        {"presenter from willDisappear, animated", true, true, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        QPointer<HookedScreen> card = new HookedScreen("card", &log);
        root->present(card, false);
        QStringList done;
        // Copied into a hook but capturing locals by reference, so it is valid only within this
        // round of the loop, where the dismissal also runs.
        std::function<void()> again = [&] {
            ViewController* source = c.byPresenter ? card->presentingViewController() : card.data();
            ASSERT_NE(source, nullptr);
            source->dismiss(c.animated, [&] { done.append("second"); });
        };
        (c.fromWillDisappear ? card->onWillDisappear : card->onDidDisappear) = again;
        takeLog();
        card->dismiss(c.animated, [&] { done.append("first"); });
        EXPECT_EQ(takeLog(), QStringList({"root willAppear", "card willDisappear", "card didDisappear", "root didAppear"}));
        // The ignored request still gets its completion called, after that of the first.
        EXPECT_EQ(done, QStringList({"first", "second"}));
        EXPECT_EQ(root->presentedViewController(), nullptr);
        EXPECT_TRUE(window.presentations().presentedControllers().isEmpty());
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(card.isNull());
    }
}

// Taking a screen down under one presented over it: the upper one goes first, and its hooks
// asking for the lower one's dismissal (already under way) change nothing.
TEST_F(Presentation, UpperScreenAskingForTheDismissalUnderWayBelowIt) {
    auto* sheet = new RecordingScreen("sheet", &log);
    auto* alert = new HookedScreen("alert", &log);
    root->present(sheet, false);
    sheet->present(alert, false);
    // Runs while root->dismiss() below is still taking the alert down on its way to the sheet, so
    // it asks for the very same dismissal again.
    alert->onDidDisappear = [&] { root->dismiss(false); };
    takeLog();
    root->dismiss(false);
    // Read from the top down: the alert leaves and the sheet reappears for a moment, then the
    // sheet leaves and the root reappears. The nested request adds no entry.
    EXPECT_EQ(takeLog(), QStringList({"sheet willAppear", "alert willDisappear", "alert didDisappear", "sheet didAppear",
                                      "root willAppear", "sheet willDisappear", "sheet didDisappear", "root didAppear"}));
    EXPECT_TRUE(window.presentations().presentedControllers().isEmpty());
}

// A presentation asked for while a dismissal is under way waits for it, and goes over the screen
// that stays, even when the leaving screen asked for it.
TEST_F(Presentation, PresentationAskedForDuringADismissalGoesOverTheScreenThatStays) {
    for (bool fromLeavingScreen : {true, false}) {
        SCOPED_TRACE(fromLeavingScreen ? "from the leaving screen" : "from the presenter");
        auto* card = new HookedScreen("card", &log);
        root->present(card, false);
        // Watched by a QPointer, since the new screen must not be deleted together with the
        // leaving one that asked for it.
        QPointer<RecordingScreen> next = new RecordingScreen("next", &log);
        bool presented = false;
        card->onDidDisappear = [&] {
            ViewController* source = fromLeavingScreen ? static_cast<ViewController*>(card) : root;
            source->present(next, false, [&] { presented = true; });
        };
        takeLog();
        card->dismiss(false);
        // Deletes the card before the checks, so they also show that next does not depend on it.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        ASSERT_FALSE(next.isNull());
        EXPECT_TRUE(presented);
        EXPECT_EQ(root->presentedViewController(), next);
        EXPECT_EQ(next->presentingViewController(), root);
        EXPECT_EQ(window.presentations().presentedControllers(), QList<ViewController*>({next.data()}));
        EXPECT_TRUE(next->isVisible());
        // Clears the stack for the second round, which reuses the same window and root.
        next->dismiss(false);
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        EXPECT_TRUE(window.presentations().presentedControllers().isEmpty());
    }
}

TEST_F(Presentation, ScreenOutsideAWindowPresentsNothing) {
    // This screen is in no window, so present() shows nothing and does not call the completion
    // either; a caller cannot count on it to run.
    RecordingScreen loose("loose", &log);
    bool ran = false;
    loose.present(new RecordingScreen("card", &log), true, [&] { ran = true; });
    EXPECT_FALSE(ran);
    EXPECT_TRUE(window.presentations().presentedControllers().isEmpty());
}

}  // namespace
