/*
 * Exercises the live sensor panel by calling its handlers directly and reading back the drawer's
 * state, its position and the current page. open() puts the panel in a host widget and plays the
 * appearance steps by hand, which brings up the drawer; the tests then tap, pull, resize or post
 * notifications. Work the panel puts off runs only when a test advances the virtual queue. The
 * minimized preference and the animator's mode are shared beyond one test, so the fixture sets
 * them before each. The last two tests build a single page without the panel.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/account/AccountManager.h"
#include "app/account/SettingsModel.h"
#include "app/drive/charts/RobotOrientationLiveView.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/drive/screens/LiveSensorContainerViewController.h"
#include "app/drive/screens/LiveSensorViewController.h"
#include "app/drive/screens/PageDotsView.h"
#include "app/drive/screens/PanDirectionGestureRecognizer.h"
#include "app/foundation/core/ShellNotifications.h"
#include "app/drive/sensors/RobotGyroData.h"
#include "app/platform/Animator.h"
#include "app/platform/NotificationCenter.h"
#include "app/platform/Window.h"
#include "app/robot/RobotNotifications.h"
#include "app/ui/kit/views/SolidButton.h"

#include <QImage>
#include <QLabel>

namespace kuldar::test {
namespace {

using namespace std::chrono_literals;

// The panel over a real store, in a window of its own, on virtual time with animations that end
// at once unless a test holds them.
class LiveSensorPanelTest : public ChartTest {
protected:
    void SetUp() override {
        ChartTest::SetUp();
        Animator::setMode(Animator::Mode::Immediate);
        Animator::clearRequests();
        // hide() saves the user's choice in the shared settings, so a test that ends minimized
        // would otherwise decide how the next one opens.
        setPrefersMinimized(false);
    }
    void TearDown() override {
        // The panel goes before its host. The host is its Qt parent and would delete it as a
        // child, leaving the unique_ptr to delete it a second time.
        panel.reset();
        host.reset();
        Animator::setMode(Animator::Mode::Real);
        ChartTest::TearDown();
    }

    static void setPrefersMinimized(bool minimized) {
        AccountManager::sharedInstance().settings()->setPrefersSensorDataMinimized(minimized);
    }
    static bool prefersMinimized() { return AccountManager::sharedInstance().settings()->prefersSensorDataMinimized(); }

    // Call this only while no panel is open: assigning a new host destroys the old one together
    // with the child panel that `panel` still owns. A test that opens twice resets both first.
    LiveSensorContainerViewController& open(QSize size = {900, 700}) {
        host = std::make_unique<QWidget>();
        host->resize(size);
        panel = std::make_unique<LiveSensorContainerViewController>();
        panel->setParent(host.get());
        panel->setGeometry(host->rect());
        host->show();
        panel->loadViewIfNeeded();
        // No parent controller is there to report appearance, so the two steps are played here.
        // The drawer opens as a result of them, not of host->show().
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
        QCoreApplication::processEvents();
        return *panel;
    }
    LiveSensorViewController& page(int i) const { return *panel->sensorViewControllers().at(i); }
    // A page without a chart counts as not streaming, so the check is also valid before a chart is
    // made.
    bool streams(int i) const { return page(i).chartView() && page(i).chartView()->isFollowingStore(); }
    // Top edge in the parent widget's coordinates, growing downwards: a value above the panel's
    // height means the drawer is wholly out of sight below.
    int drawerTop() const { return panel->containerView()->geometry().top(); }

    std::unique_ptr<QWidget> host;
    std::unique_ptr<LiveSensorContainerViewController> panel;
};

TEST_F(LiveSensorPanelTest, ShowHideAndTheUsersChoiceOfAMinimizedDrawer) {
    open();
    ASSERT_EQ(panel->state(), LiveSensorState::Visible);  // on screen, the drawer opens
    panel->hide();
    EXPECT_EQ(panel->state(), LiveSensorState::Hidden);
    EXPECT_FALSE(prefersMinimized());
    EXPECT_GT(drawerTop(), panel->height());

    // The saved preference, not the state before hiding, decides where show() stops: the drawer
    // was hidden while open, yet comes back minimized.
    setPrefersMinimized(true);
    panel->show();
    EXPECT_EQ(panel->state(), LiveSensorState::Minimized);
    // With a panel 700 high the drawer's top lies at 700 - 44 = 656.
    EXPECT_EQ(drawerTop(), panel->height() - 44);  // only the title bar shows
    EXPECT_DOUBLE_EQ(panel->dimmingAlpha(), 0);
    panel->revealRecognized();  // a tap on the title bar
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
    EXPECT_DOUBLE_EQ(panel->dimmingAlpha(), 1);
    panel->dimmingViewTapped();
    EXPECT_EQ(panel->state(), LiveSensorState::Minimized);
    // Cleared first, so that the true read below can only have been written by hide(). Hiding an
    // open drawer left the preference false earlier in this test.
    setPrefersMinimized(false);
    panel->hide();
    EXPECT_TRUE(prefersMinimized());  // hidden while minimized
}

// A screen shown over the program screen and closed again brings the panel back as it was: a run
// that ended leaves the drawer hidden, a running one keeps it where the user put it.
TEST_F(LiveSensorPanelTest, ComingBackOnScreenKeepsTheDrawersState) {
    // Takes the panel off screen and back on without touching the drawer itself; the first
    // argument tells disappearing (false) from appearing (true).
    const auto reappear = [this] {
        panel->beginAppearanceTransition(false, false);
        panel->endAppearanceTransition();
        panel->beginAppearanceTransition(true, false);
        panel->endAppearanceTransition();
    };
    open();
    panel->hide();  // the run ended
    reappear();
    EXPECT_EQ(panel->state(), LiveSensorState::Hidden);
    EXPECT_GT(drawerTop(), panel->height());
    panel->show();  // the next run
    reappear();
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
    panel->dimmingViewTapped();
    reappear();
    EXPECT_EQ(panel->state(), LiveSensorState::Minimized);
}

TEST_F(LiveSensorPanelTest, StateChangesOnlyWhenTheSpringEnds) {
    open();
    // Held only after open(), which needs its own animation to finish for the drawer to be
    // Visible. Clearing the requests leaves just the one made by hide() to be counted.
    Animator::setMode(Animator::Mode::Held);
    Animator::clearRequests();
    panel->hide();
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
    ASSERT_EQ(Animator::requests().size(), 1);
    EXPECT_DOUBLE_EQ(Animator::requests().front().duration, 0.4);
    EXPECT_EQ(Animator::requests().front().curve, AnimationCurve::Spring);
    EXPECT_DOUBLE_EQ(Animator::requests().front().springDamping, 0.85);
    // While the spring runs the panel lets mouse events through, so a tap cannot start a second
    // change before the first has settled. The end of the animation gives the mouse back.
    EXPECT_TRUE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
    // Finishing the animation runs its completion, and that is where the state moves to Hidden.
    Animator::finishHeld();
    EXPECT_EQ(panel->state(), LiveSensorState::Hidden);
    EXPECT_FALSE(panel->testAttribute(Qt::WA_TransparentForMouseEvents));
}

TEST_F(LiveSensorPanelTest, PullsOfTheDrawer) {
    open();
    auto& pull = panel->swipeUpDownPanGestureRecognizer();
    const double h = panel->drawerHeight();
    // Feeds the recognizer a straight pull in equal steps. The clock advances before each move, so
    // the speed is distance / steps per `each`: 60 points in 3 steps of 10 ms is 20 points per 10
    // ms. The start is read from the drawer's present top, so the same helper serves an open and a
    // minimized drawer.
    const auto drag = [&](double distance, int steps, std::chrono::milliseconds each) {
        QPointF at(300, drawerTop() + 100);
        pull.touchesBegan(at);
        for (int i = 0; i < steps; ++i) {
            queue.advance(each);
            at += QPointF(0, distance / steps);
            pull.touchesMoved(at);
        }
        pull.touchesEnded(at);
    };
    // 0.3 of the height in 500 ms is too short for the 40 % rule and too slow for a flick, so
    // neither way of minimizing applies.
    drag(0.3 * h, 10, 50ms);  // slow and short: springs back
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
    drag(60, 3, 10ms);  // a flick down: 2000 points a second
    EXPECT_EQ(panel->state(), LiveSensorState::Minimized);
    drag(-60, 3, 10ms);  // flicked up: opens
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
    pull.touchesBegan({300, 300});
    queue.advance(10ms);
    // 40 points across against 5 down: the horizontal speed is the greater, so the direction lock
    // drops the gesture before it begins.
    pull.touchesMoved({340, 305});  // sideways first: not a pull
    EXPECT_EQ(pull.state(), GestureState::Possible);
    pull.touchesEnded({340, 305});
}

TEST_F(LiveSensorPanelTest, PagerSpacingButtonsAndKeys) {
    open({500, 700});  // compact
    ASSERT_EQ(panel->sensorViewControllers().size(), 6);
    const QRect first = panel->pageFrame(0);
    EXPECT_EQ(first.width(), panel->scrollView()->width() - 20);
    // Half of the compact spacing of 20 lies on each side of a page, so the first starts at 10.
    EXPECT_EQ(first.left(), 10);
    EXPECT_TRUE(panel->previousButton()->isHidden());
    EXPECT_TRUE(streams(0));
    EXPECT_TRUE(panel->pressesBegan(2));  // at the first page: handled, nothing moves
    EXPECT_EQ(panel->currentIndex(), 0);
    // The result tells whether the press was used. Codes 2 and 4 page back and forward and are
    // used up even at the ends; 8 and 1 are left for others.
    EXPECT_FALSE(panel->pressesBegan(8));
    EXPECT_FALSE(panel->pressesBegan(1));

    EXPECT_TRUE(panel->pressesBegan(4));
    EXPECT_EQ(panel->currentIndex(), 1);
    EXPECT_EQ(panel->currentPage(), 1);
    EXPECT_FALSE(panel->previousButton()->isHidden());
    // The index moves at once but the charts wait: the old page stops following the store
    // immediately, and the new one starts only after the delay, so for a while neither streams.
    EXPECT_FALSE(streams(0));
    EXPECT_FALSE(streams(1));
    queue.advance(500ms);
    EXPECT_TRUE(streams(1));  // only the page on screen follows the store
    EXPECT_FALSE(streams(0));
    // Four taps from page 1 reach the last page, index 5; the two extra ones must not run past it.
    for (int i = 0; i < 6; ++i) panel->nextButtonTapped();
    EXPECT_EQ(panel->currentIndex(), 5);
    EXPECT_TRUE(panel->nextButton()->isHidden());
    EXPECT_TRUE(panel->pressesBegan(4));
    EXPECT_EQ(panel->currentIndex(), 5);
}

TEST_F(LiveSensorPanelTest, RegularWidthSpacing) {
    open({1000, 700});
    EXPECT_EQ(panel->pageFrame(0).width(), panel->scrollView()->width() - 100);
    // Pages repeat at the full width of the scroll view: page 1 begins one width along plus half
    // of the 100 spacing.
    EXPECT_EQ(panel->pageFrame(1).left(), panel->scrollView()->width() + 50);
}

TEST_F(LiveSensorPanelTest, RobotChangeRebuildsAndHidesThenStopsAfterDisappearing) {
    open();
    RobotSensorData::setColorSensorQuery([] { return true; });
    // A QPointer turns null when its page is deleted. A plain pointer could equal the new page's
    // address if the memory were reused, and the check below would fail by chance.
    const QPointer<LiveSensorViewController> before = &page(0);
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(panel->state(), LiveSensorState::Hidden);
    ASSERT_EQ(panel->sensorViewControllers().size(), 7);  // a colour page for the rover
    EXPECT_NE(&page(0), before.data());

    panel->beginAppearanceTransition(false, false);
    panel->endAppearanceTransition();
    // Answering false would bring the count back to six, so a count still at seven shows that the
    // panel no longer listens once off screen.
    RobotSensorData::setColorSensorQuery([] { return false; });
    NotificationCenter::defaultCenter().post(RobotManagerRobotChangedNotification);
    EXPECT_EQ(panel->sensorViewControllers().size(), 7);
    // On screen this notification hides the drawer straight away, so a drawer still visible shows
    // that it went unheard too.
    NotificationCenter::defaultCenter().post(ViewDidResizeNotification);
    EXPECT_TRUE(panel->containerView()->isVisibleTo(panel.get()));
}

TEST_F(LiveSensorPanelTest, ResizeReplacesTheDrawerOutOfSight) {
    open();
    // The drawer disappears at once and returns only when the queue has run, by which time the
    // panel has its new size.
    NotificationCenter::defaultCenter().post(ViewDidResizeNotification);
    EXPECT_FALSE(panel->containerView()->isVisibleTo(panel.get()));
    host->resize(900, 500);
    panel->setGeometry(host->rect());
    queue.runUntilIdle();
    EXPECT_TRUE(panel->containerView()->isVisibleTo(panel.get()));
    // QRect::bottom() is the last row inside the rectangle, so one is added to get the edge at
    // 500.
    EXPECT_EQ(panel->containerView()->geometry().bottom() + 1, 500);
    EXPECT_EQ(panel->state(), LiveSensorState::Visible);
}

// In the dark style the pages are dark cards under the charts' light text, not white ones.
TEST_F(LiveSensorPanelTest, InTheDarkStyleThePagesAreDarkCards) {
    Window dark;
    dark.setOverrideUserInterfaceStyle(InterfaceStyle::Dark);
    dark.resize(200, 200);
    // The host is not a child of this window, so the window is made key before open() for the dark
    // style to be in force when the pages are built.
    dark.makeKeyAndVisible();
    open({500, 700});
    LiveSensorViewController& first = page(0);
    const QImage shot = first.grab().toImage();
    const QRect card = first.cardRect();
    // Sampled two pixels inside the left edge at mid-height, clear of the corners and the chart.
    // Lightness runs from 0 to 255.
    EXPECT_LT(shot.pixelColor(card.left() + 2, card.center().y()).lightness(), 80);
    EXPECT_GT(first.titleLabel()->palette().color(QPalette::WindowText).lightness(), 200);
}

// A live frame repaints only a part of the card; whatever part, light or dark, it looks as the
// same part of the card drawn whole.
TEST_F(LiveSensorPanelTest, APartOfThePageRepaintedLooksAsTheSamePartOfTheWholePage) {
    for (const InterfaceStyle style : {InterfaceStyle::Light, InterfaceStyle::Dark}) {
        Window window;
        window.setOverrideUserInterfaceStyle(style);
        window.resize(200, 200);
        window.makeKeyAndVisible();
        open({500, 700});
        LiveSensorViewController& first = page(0);
        const QImage whole = first.grab().toImage();
        const QRect card = first.cardRect();
        // Each part must lie within the page but may reach past the card: the fourth starts 8
        // above the card's last row and is 12 high, so it takes in 3 rows below the card.
        const QRect parts[] = {
            first.chartContainer()->geometry(),
            {card.left() + 1, card.center().y(), 20, 20},     // along the edge
            {card.left(), card.top(), 12, 12},                // a corner
            {card.center().x(), card.bottom() - 8, 30, 12},   // across the bottom edge
            card.adjusted(6, 6, -6, -6),
        };
        for (const QRect& part : parts) {
            SCOPED_TRACE(testing::Message() << int(style) << " " << part.x() << "," << part.y() << " " << part.width() << "x" << part.height());
            ASSERT_TRUE(first.rect().contains(part));
            // The two grabs may differ in pixel format, so one is converted before comparing.
            // copy() counts in image pixels, which match widget coordinates at a device pixel
            // ratio of 1.
            EXPECT_EQ(first.grab(part).toImage().convertToFormat(whole.format()), whole.copy(part));
        }
        panel.reset();
        host.reset();
    }
}

TEST_F(LiveSensorPanelTest, PagesMakeTheirChartsByStyleOnce) {
    open({500, 700});
    // Live charts show the run about to be recorded, one past the last stored.
    const qint64 run = RobotSensorData::lastRun() + 1;
    for (int i = 0; i < 6; ++i) {
        RobotChartView* chart = page(i).chartView();
        ASSERT_NE(chart, nullptr);
        switch (page(i).chartStyle()) {
        case SensorChartStyle::Line: EXPECT_NE(qobject_cast<RobotSensorLineChartView*>(chart), nullptr); break;
        case SensorChartStyle::Orientation: EXPECT_NE(qobject_cast<RobotOrientationLiveView*>(chart), nullptr); break;
        default: EXPECT_NE(qobject_cast<RobotSensorLocationGraphView*>(chart), nullptr); break;
        }
        EXPECT_TRUE(chart->isLiveData());
        EXPECT_EQ(chart->runIndex(), run);
        EXPECT_DOUBLE_EQ(chart->xAxisStartingRange(), 3000);
        EXPECT_EQ(page(i).titleLabel()->text(), page(i).title());
    }
    RobotChartView* first = page(0).chartView();
    panel->beginAppearanceTransition(false, false);
    panel->endAppearanceTransition();
    panel->beginAppearanceTransition(true, false);
    panel->endAppearanceTransition();
    EXPECT_EQ(page(0).chartView(), first);  // made once
}

TEST(LiveSensorPageTest, DotsAndAPageThatNeverAppeared) {
    LiveSensorViewController page;
    page.configureForRobotData(&RobotGyroData::dataClass(), SensorChartStyle::Bar, "Gyroscope", 2, 7);
    // Live data calls that arrive before the view is loaded must be harmless and must not create a
    // chart.
    page.pauseLiveData();
    page.resumeLiveData();
    page.resetLiveData();
    EXPECT_EQ(page.chartView(), nullptr);
    page.loadViewIfNeeded();
    EXPECT_EQ(page.pageControl()->numberOfPages(), 7);
    EXPECT_EQ(page.pageControl()->currentPage(), 2);
    page.pageControl()->resize(200, 20);
    const double ltr = page.pageControl()->dotRect(2).left();
    page.pageControl()->setLayoutDirection(Qt::RightToLeft);
    // Dot 2 of 7 is left of the middle dot, 3. Mirrored, it takes the place dot 4 had, so its left
    // edge grows.
    EXPECT_GT(page.pageControl()->dotRect(2).left(), ltr);  // counted from the right
}

TEST_F(LiveSensorPanelTest, AStyleOneEntryShowsTheLocationChart) {
    host = std::make_unique<QWidget>();
    host->resize(1000, 600);
    // Owned by the host, which deletes it in TearDown; `panel` stays empty in this test.
    auto* page = new LiveSensorViewController(host.get());
    page->configureForRobotData(&RobotGyroData::dataClass(), SensorChartStyle::Bar, "Gyroscope", 0, 1);
    page->resize(800, 400);
    host->show();
    page->loadViewIfNeeded();
    page->beginAppearanceTransition(true, false);
    page->endAppearanceTransition();
    EXPECT_NE(qobject_cast<RobotSensorLocationGraphView*>(page->chartView()), nullptr);
    // This page starts with a range of 10000, where the panel's own pages get 3000.
    EXPECT_DOUBLE_EQ(page->chartView()->xAxisStartingRange(), 10000);
}

}  // namespace
}  // namespace kuldar::test
