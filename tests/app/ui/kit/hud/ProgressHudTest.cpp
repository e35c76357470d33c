/*
 * Shows, replaces and dismisses the one progress HUD over a real window and watches what reaches
 * the widgets below. Time comes from a ManualQueue installed as the main queue and fades from the
 * Animator's mode, so a test moves both by hand and never waits for a clock. The HUD, its
 * appearance, the animator mode and the main queue are shared by the whole process, which is why
 * the fixture sets them before each test and puts them back after it. Touches and disappearances
 * are counted through notifications. The last test computes a HudLayout alone, without a window.
 */
#include "app/platform/Animator.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/ViewController.h"
#include "app/platform/Window.h"
#include "app/ui/kit/hud/HudLayout.h"
#include "app/ui/kit/hud/ProgressHud.h"
#include "app/ui/kit/hud/ProgressHudView.h"
#include "link/platform/ManualQueue.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

#include <chrono>

using namespace kuldar;
using namespace std::chrono_literals;

namespace {

// A window whose root holds a button and a text field, and a count of HUD notices.
class ProgressHudTest : public testing::Test {
protected:
    // The queue is installed before anything can schedule work on it, and the Immediate mode
    // completes a fade within the call, so a test can expect the HUD to be gone right after
    // dismiss().
    void SetUp() override {
        MainQueue::install(&queue);
        Animator::setMode(Animator::Mode::Immediate);
        ProgressHud::setAppearance(HudAppearance());
        auto* root = new ViewController;
        root->setAutoFillBackground(true);
        // A known grey under the mask: a half-transparent black turns 240 into 120, the value the
        // click test looks for.
        root->setPalette(QPalette(QColor(240, 240, 240)));
        button = new QPushButton("Drive", root);
        button->setGeometry(20, 20, 120, 40);
        QObject::connect(button, &QPushButton::clicked, [this] { ++buttonClicks; });
        field = new QLineEdit(root);
        field->setGeometry(20, 80, 200, 30);
        window.resize(800, 600);
        window.setRootViewController(root);
        window.show();
        auto& center = NotificationCenter::defaultCenter();
        center.addObserver(ProgressHud::didReceiveTouchEventNotification, &observer, [this](const Notification&) { ++touches; });
        center.addObserver(ProgressHud::didDisappearNotification, &observer, [this](const Notification&) { ++disappearances; });
    }

    // The HUD is dismissed while the queue and window still exist, and the queue is uninstalled
    // last, because it is a member that dies with the fixture.
    void TearDown() override {
        ProgressHud::dismiss();
        ProgressHud::setAppearance(HudAppearance());
        Animator::setMode(Animator::Mode::Immediate);
        MainQueue::install(nullptr);
    }

    // Relative to the root view but used as a window position, so the root must start at the
    // window's origin. For the button at 20, 20 with size 120 by 40 this is the point 79, 39.
    QPoint buttonCentre() const { return button->geometry().center(); }

    // Declared before the window, so it is destroyed after it.
    ManualQueue queue;
    Window window;
    QPushButton* button = nullptr;
    QLineEdit* field = nullptr;
    QObject observer;
    int buttonClicks = 0;
    int touches = 0;
    int disappearances = 0;
};

TEST_F(ProgressHudTest, SwallowsAClickMeantForTheWindowAndReportsTheTouch) {
    // Shows that the click does reach the button without a HUD; otherwise the unchanged count
    // further down would prove nothing.
    test::clickAt(window, buttonCentre());
    ASSERT_EQ(buttonClicks, 1);

    ProgressHud::show("Copying Program...");
    ASSERT_TRUE(ProgressHud::isVisible());
    test::clickAt(window, buttonCentre());
    EXPECT_EQ(buttonClicks, 1);
    EXPECT_EQ(touches, 1);
    EXPECT_TRUE(ProgressHud::isVisible()) << "a touch only reports; the caller decides";

    const QImage shot = test::screenshot(window, "progress-hud-over-window");
    // Computed from the same size, text and font as the HUD on screen, so the box can be found in
    // the picture.
    const HudLayout layout = HudLayout::compute(window.size(), "Copying Program...", ProgressHud::appearance().font);
    EXPECT_TRUE(test::colorNear(test::pixel(shot, layout.box.topLeft() + QPoint(20, 5)), Qt::white));
    // Near the bottom right corner, well outside the box, only the mask lies over the grey root:
    // 240 at half is 120.
    EXPECT_TRUE(test::colorNear(test::pixel(shot, {790, 590}), QColor(120, 120, 120))) << "black mask at half";

    ProgressHud::dismiss();
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_EQ(disappearances, 1);
    test::clickAt(window, buttonCentre());
    EXPECT_EQ(buttonClicks, 2);
}

// The key events are sent straight to the field and not through the focus, so taking the focus
// away would not be enough: the HUD has to stop them on their way to the widget.
TEST_F(ProgressHudTest, KeysMeantForTheWindowGoNowhereAndTheFocusComesBack) {
    field->setFocus();
    QKeyEvent before(QEvent::KeyPress, Qt::Key_A, Qt::NoModifier, "a");
    QApplication::sendEvent(field, &before);
    ASSERT_EQ(field->text(), "a");

    ProgressHud::show();
    QKeyEvent during(QEvent::KeyPress, Qt::Key_B, Qt::NoModifier, "b");
    QApplication::sendEvent(field, &during);
    EXPECT_EQ(field->text(), "a");

    ProgressHud::dismiss();
    EXPECT_EQ(window.focusWidget(), field);
    QKeyEvent after(QEvent::KeyPress, Qt::Key_C, Qt::NoModifier, "c");
    QApplication::sendEvent(field, &after);
    // The "b" is lost for good; it is not kept and delivered after the dismissal.
    EXPECT_EQ(field->text(), "ac");
}

TEST_F(ProgressHudTest, SuccessAndErrorCloseByThemselvesOnMainQueueTime) {
    // Both functions take the same arguments, so one loop runs them through pointers, each with a
    // fresh count of disappearances.
    for (auto show : {&ProgressHud::showSuccess, &ProgressHud::showError}) {
        disappearances = 0;
        show("Copied to My Programs");
        // displayDuration() gives seconds as a double, while the queue counts in its own unit. The
        // text has 21 characters, so the formula gives 0.5 + 0.06 * 21 = 1.76 seconds, unless a
        // bound applies.
        const auto stay = std::chrono::duration_cast<MainQueue::Duration>(
            std::chrono::duration<double>(ProgressHud::displayDuration("Copied to My Programs")));
        // One millisecond short of the time the HUD must still be up, and the next one must close
        // it, which pins the moment from both sides.
        queue.advance(stay - 1ms);
        EXPECT_TRUE(ProgressHud::isVisible());
        queue.advance(1ms);
        EXPECT_FALSE(ProgressHud::isVisible());
        EXPECT_EQ(disappearances, 1);
    }
}

TEST_F(ProgressHudTest, ActivityAndProgressStayUntilDismissedWithAReplaceableStatus) {
    ProgressHud::show("Loading...");
    // The minute passes on the manual queue only; any closing scheduled within it would have run.
    queue.advance(60s);
    EXPECT_TRUE(ProgressHud::isVisible());
    ProgressHud::showProgress(0.4f, "Updating");
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Progress);
    EXPECT_FLOAT_EQ(ProgressHud::view()->progress(), 0.4f);
    ProgressHud::setStatus("Updating 40%");
    EXPECT_EQ(ProgressHud::status(), "Updating 40%");
    queue.advance(60s);
    EXPECT_TRUE(ProgressHud::isVisible());
    test::screenshot(window, "progress-hud-progress");
    EXPECT_EQ(disappearances, 0);
}

// The error has already scheduled its own closing when the new display replaces it. If that were
// not called off, it would take down the second display within the ten seconds. A replacement also
// posts no disappearance.
TEST_F(ProgressHudTest, ANewDisplayReplacesTheOneUpAndItsClosing) {
    ProgressHud::showError("Could not copy");
    ProgressHud::show("Trying again...");
    queue.advance(10s);
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_EQ(ProgressHud::display(), HudDisplay::Indefinite);
    EXPECT_EQ(ProgressHud::status(), "Trying again...");
    EXPECT_EQ(disappearances, 0);
}

TEST_F(ProgressHudTest, ShowingDuringTheFadeOutKeepsTheHudWithoutANotice) {
    ProgressHud::show();
    // Held animations wait for finishHeld(), which leaves the HUD halfway through its dismissal so
    // that the next show() falls into the fade.
    Animator::setMode(Animator::Mode::Held);
    ProgressHud::dismiss();
    EXPECT_TRUE(ProgressHud::isVisible()) << "visible until faded out";
    ProgressHud::show("Again");
    // Completes whatever was held, including any rest of the old fade-out, which must no longer
    // hide the HUD or post its notice.
    Animator::finishHeld();
    EXPECT_TRUE(ProgressHud::isVisible());
    EXPECT_DOUBLE_EQ(ProgressHud::view()->opacity(), 1.0);
    EXPECT_EQ(disappearances, 0);
}

// With no HUD up there is no text to change and nothing to close, so a dismissal posts no notice
// either.
TEST_F(ProgressHudTest, StatusOfAHiddenHudAndDismissingNothingChangeNothing) {
    ProgressHud::setStatus("Nobody sees this");
    ProgressHud::dismiss();
    EXPECT_FALSE(ProgressHud::isVisible());
    EXPECT_EQ(disappearances, 0);
}

TEST_F(ProgressHudTest, WithoutAKeyWindowNothingShows) {
    window.hide();
    ProgressHud::showSuccess("Done");
    EXPECT_FALSE(ProgressHud::isVisible());
    // No closing may be scheduled for a HUD that never came up.
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(ProgressHudTest, TheDefaultStyleColoursLaterDisplays) {
    struct Case {
        HudStyle style;
        QColor box;
        QColor mark;
    };
    // The box and mark colours set here count only in the Custom style, but the mask follows its
    // own type and so stays the same in all three. Its alpha of 102 out of 255 is 40 percent.
    HudAppearance custom;
    custom.backgroundColor = QColor(20, 90, 200);
    custom.foregroundColor = QColor(250, 200, 0);
    custom.maskType = HudMaskType::Custom;
    custom.backgroundLayerColor = QColor(0, 0, 0, 102);
    ProgressHud::setAppearance(custom);
    // The appearance is set once and each pass changes only its style; the next error then
    // replaces the one still showing.
    for (const Case& c : {Case{HudStyle::Light, Qt::white, Qt::black}, Case{HudStyle::Dark, Qt::black, Qt::white},
                          Case{HudStyle::Custom, QColor(20, 90, 200), QColor(250, 200, 0)}}) {
        ProgressHud::setDefaultStyle(c.style);
        ProgressHud::showError("Wrong code");
        const HudColors colors = HudColors::of(ProgressHud::appearance());
        EXPECT_EQ(colors.box, c.box);
        EXPECT_EQ(colors.foreground, c.mark);
        EXPECT_EQ(colors.mask, QColor(0, 0, 0, 102));
        const QImage shot = test::screenshot(window, QString("progress-hud-style-%1").arg(int(c.style)));
        const HudLayout layout = HudLayout::compute(window.size(), "Wrong code", ProgressHud::appearance().font);
        EXPECT_TRUE(test::colorNear(test::pixel(shot, layout.box.topLeft() + QPoint(20, 5)), c.box));
        // The tolerance is wider than for the box, since the cross is a drawn mark with softened
        // edges and not a plain area.
        EXPECT_TRUE(test::colorNear(test::pixel(shot, layout.indicator.center()), c.mark, 40)) << "the cross's middle";
    }
}

// Half a second plus 0.06 for each character: 30 characters give 2.3 seconds, while 500 would give
// 30.5 and are cut to the maximum.
TEST_F(ProgressHudTest, DisplayDurationGrowsWithTheTextWithinItsBounds) {
    EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(""), ProgressHud::minimumDisplayDuration);
    EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(QString(30, 'x')), 0.5 + 0.06 * 30);
    EXPECT_DOUBLE_EQ(ProgressHud::displayDuration(QString(500, 'x')), ProgressHud::maximumDisplayDuration);
}

TEST(HudLayoutTest, BoxIsCentredAndHoldsTheIndicatorAboveTheWrappedText) {
    const QFont font = HudAppearance::defaultFont();
    const HudLayout bare = HudLayout::compute({800, 600}, "", font);
    // A box of 100 by 100 in the middle of 800 by 600 starts at (800 - 100) / 2 = 350 and (600 -
    // 100) / 2 = 250.
    EXPECT_EQ(bare.box, QRect(350, 250, 100, 100));
    EXPECT_TRUE(bare.text.isEmpty());
    EXPECT_EQ(bare.indicator.center(), bare.box.center());

    // Two hundred characters, enough to need several lines within the widest text allowed.
    const HudLayout wrapped = HudLayout::compute({800, 600}, QString("word ").repeated(40), font);
    EXPECT_LE(wrapped.text.width(), HudLayout::maxTextWidth);
    EXPECT_GT(wrapped.text.top(), wrapped.indicator.bottom());
    EXPECT_TRUE(wrapped.box.contains(wrapped.text));
    // QRectF gives the true middle. The whole-number QRect::center() rounds down: for the bare box
    // it gives 399, not 400.
    EXPECT_DOUBLE_EQ(QRectF(wrapped.box).center().x(), 400.0);
}

}  // namespace
