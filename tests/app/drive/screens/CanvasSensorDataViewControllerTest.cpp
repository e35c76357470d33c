/*
 * Checks the screen that reviews the recorded sensor data of a program, from the table without any
 * run to the download of a chosen one. Tests record runs into the store, show the screen in a
 * window and call settle() to let deferred work finish. The screen lists the runs, selects the
 * newest, shows a refresh row while it builds one chart per kind of data, and then fills the rows
 * with those charts. Charts and rows are separate objects: a row only hosts a chart, so rows can
 * be reloaded and charts can move between them.
 */
#include "tests/app/drive/screens/SensorDataScreenSupport.h"

#include "app/drive/charts/RobotChartView.h"
#include "app/drive/screens/CanvasSensorDataViewController.h"
#include "app/drive/screens/EmptyRobotSensorTableViewCell.h"
#include "app/drive/screens/RobotSensorCsvStore.h"
#include "app/drive/screens/FullScreenSensorPageViewController.h"
#include "app/drive/screens/SensorDataRefreshTableViewCell.h"
#include "app/drive/screens/SensorGraphViewController.h"
#include "app/platform/NavigationItem.h"
#include "app/platform/UIAlertAction.h"
#include "app/platform/UIAlertController.h"
#include "app/ui/kit/views/Button.h"
#include "app/ui/popups/special/PopupViewControllerDownloadCSV.h"
#include "app/ui/popups/special/SpecialPopupScenes.h"

#include <QApplication>
#include <QLabel>
#include <QPointer>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>

namespace kuldar::test {
namespace {

using CanvasSensorDataTest = SensorDataScreenTest;

// The limits are strict: exactly 60 still reads as seconds and exactly 3600 as "60m 0s". Minutes
// of zero are dropped once there are hours, as in "1h 1s", while seconds stay. Hours do not turn
// into days: 90061 = 25 * 3600 + 61.
TEST(RobotSensorDataTableViewCellTest, DurationsReadAsSecondsOrHoursMinutesAndSeconds) {
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    const std::vector<std::pair<double, const char*>> table{
        {0, "0 seconds"}, {45, "45 seconds"}, {60, "60 seconds"}, {61, "1m 1s"},     {3600, "60m 0s"},
        {3601, "1h 1s"},  {3725, "1h 2m 5s"}, {7200, "2h 0s"},    {90061, "25h 1m 1s"},
    };
    for (const auto& [seconds, text] : table)
        EXPECT_EQ(RobotSensorDataTableViewCell::formattedDurationStringFromDuration(seconds), QString::fromLatin1(text)) << seconds;
    // The default locale belongs to the whole process, so leaving the English one in place would
    // reach the tests that run after this one.
    QLocale::setDefault(QLocale::c());
}

TEST_F(CanvasSensorDataTest, AProgramThatNeverRanShowsOneEmptyRowFillingTheTable) {
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    EXPECT_EQ(screen->navigationItem()->title(), "Sensor Data");
    EXPECT_FALSE(screen->tableHeaderView()->isVisible()) << "no run picker";
    EXPECT_EQ(screen->contentInsets(), QMargins(0, 10, 0, 10));
    // Without a run the optional is empty, which is not the same as a run with an empty list of
    // charts.
    EXPECT_FALSE(screen->sensorsToGraph().has_value());
    EXPECT_FALSE(screen->isPreloading());
    EXPECT_EQ(screen->numberOfRowsInSection(0), 1);
    EXPECT_EQ(screen->numberOfRowsInSection(1), 0);
    ASSERT_NE(screen->emptyCell(), nullptr);
    EXPECT_EQ(screen->emptyCell()->emptyTextLabel()->text(),
              "You haven't run this program yet, so there is no sensor data to review.");
    EXPECT_FALSE(screen->emptyCell()->emptyImageView()->pixmap().isNull()) << "sleepyKuldar";
    // The 20 taken off are the top and bottom insets of 10 each, so the row fills the table
    // without making it scroll.
    EXPECT_EQ(screen->emptyCell()->height(), screen->tableView()->viewport()->height() - 20);
    screenshot(*window_, QStringLiteral("sensor-data-empty"));
}

// The ground under the cards follows the style: dark in the dark style, as the cards on it are.
TEST_F(CanvasSensorDataTest, TheGroundFollowsTheDarkStyle) {
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        window_->setOverrideUserInterfaceStyle(style);
        const QImage shot = screen->grab().toImage();
        // The pixel 4 in from the top right corner shows the ground beside the cards. Comparing
        // two truth values checks both styles with one line: below 60 in the dark one, 60 or more
        // in the light one.
        EXPECT_EQ(shot.pixelColor(screen->width() - 4, 4).lightness() < 60, style == InterfaceStyle::Dark);
    }
}

// A full-screen chart lies on the cards' colour of the style, which its texts are made for.
TEST_F(CanvasSensorDataTest, AFullScreenChartLiesOnTheStylesCardColour) {
    auto* page = new SensorGraphViewController;
    showInWindow(page);
    for (const InterfaceStyle style : {InterfaceStyle::Dark, InterfaceStyle::Light}) {
        window_->setOverrideUserInterfaceStyle(style);
        EXPECT_EQ(page->palette().color(QPalette::Window).lightness() < 60, style == InterfaceStyle::Dark);
    }
}

// Runs 1 to 5 recorded, run 3's positions gone: the picker lists 5 and 4, and stops at 3.
TEST_F(CanvasSensorDataTest, RunsAreListedNewestFirstUntilARunWithoutPositions) {
    // The six runs get the indexes 0 to 5 and 5 to 10 samples.
    for (int run = 0; run < 6; ++run) recordRunOf(5 + run);
    exec(QStringLiteral("DELETE FROM \"RobotPositionData\" WHERE \"runIndex\" = 3"));
    // The walk goes down from run 5 and ends at the gap, so runs 2, 1 and 0 are not listed
    // although their positions are still there.
    const auto firsts = CanvasSensorDataViewController::firstDatapointsOfRuns(RobotSensorData::lastRun());
    ASSERT_EQ(firsts.size(), 2u);
    EXPECT_EQ(firsts[0]->runIndex, 5);
    EXPECT_EQ(firsts[1]->runIndex, 4);
    // An index of -1 stands for no run at all and gives an empty list.
    EXPECT_TRUE(CanvasSensorDataViewController::firstDatapointsOfRuns(-1).empty());
}

TEST_F(CanvasSensorDataTest, ARunShowsItsSummaryAndOneChartPerKindAfterOneRefreshRow) {
    recordRunOf(23);  // 2.2 s of samples
    auto* screen = new CanvasSensorDataViewController;
    // The window is put together by hand because showInWindow() returns with the charts already
    // built, and this test has to see the state before that.
    window_ = std::make_unique<Window>();
    window_->resize(900, 700);
    window_->setRootViewController(new NavigationController(screen));
    window_->makeKeyAndVisible();
    QCoreApplication::processEvents();
    ASSERT_TRUE(screen->isPreloading()) << "the charts are built on a later turn";
    // While the charts are being built the second section holds just the row with the moving
    // indicator.
    EXPECT_EQ(screen->numberOfRowsInSection(1), 1);
    ASSERT_NE(screen->refreshCell(), nullptr);
    EXPECT_TRUE(screen->refreshCell()->isAnimating());
    EXPECT_TRUE(screen->sensorGraphForRun().empty());
    settle();

    EXPECT_FALSE(screen->isPreloading());
    // The top inset of 10 seen on the empty screen goes once the header with the run picker is
    // shown.
    EXPECT_EQ(screen->contentInsets(), QMargins(0, 0, 0, 10));
    EXPECT_TRUE(screen->tableHeaderView()->isVisible());
    EXPECT_TRUE(screen->sessionFilterButton()->currentTitle().startsWith("Session: Feb 19, 2024"))
        << screen->sessionFilterButton()->currentTitle().toStdString();
    ASSERT_NE(screen->dataCell(), nullptr);
    // The 2.2 seconds are rounded up to whole seconds.
    EXPECT_EQ(screen->dataCell()->descriptionLabel()->text(), "Program ran for 3 seconds.");
    const auto& entries = *screen->sensorsToGraph();
    ASSERT_EQ(screen->graphCells().size(), entries.size());
    ASSERT_EQ(screen->sensorGraphForRun().size(), entries.size());
    for (size_t row = 0; row < entries.size(); ++row) {
        RobotSensorGraphTableViewCell* cell = screen->graphCells()[row];
        SCOPED_TRACE(row);
        EXPECT_EQ(cell->chartTitle()->text(), entries[row].title());
        // Row, chart and entry share one index, so the order of sensorsToGraph() is the order on
        // the screen.
        EXPECT_EQ(cell->chartView(), screen->sensorGraphForRun()[row]);
        EXPECT_EQ(cell->chartView()->runIndex(), 0);
        EXPECT_FALSE(cell->chartView()->isLiveData());
        const bool last = row + 1 == entries.size();
        // isVisibleTo() asks about the divider relative to its own cell, so the answer does not
        // depend on whether the cell's ancestors are shown. The last row has no divider and
        // instead gets the rounded corners and the gap that close the card.
        EXPECT_EQ(cell->divider()->isVisibleTo(cell), !last);
        EXPECT_EQ(cell->containerCornerRadius(), last ? 4 : 0);
        EXPECT_EQ(cell->containerViewBottomConstant(), last ? 2 : 0);
    }
    screenshot(*window_, QStringLiteral("sensor-data-run"));
}

TEST_F(CanvasSensorDataTest, ChoosingAnOlderRunRebuildsItsChartsFromItsOwnStart) {
    recordRunOf(12);
    recordRunOf(30);
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    ASSERT_EQ(screen->sessionFirstDatapoints().size(), 2u);
    // The newest run is selected before the user has chosen anything.
    EXPECT_EQ(screen->selectedRunDatapoint()->runIndex, 1);

    screen->sessionFilterButtonTapped();
    settle();
    ASSERT_NE(screen->sessionSheet(), nullptr);
    // The sheet lists the runs newest first and then Cancel, so index 0 is run 1, index 1 is run 0
    // and index 2 is Cancel.
    const auto actions = screen->sessionSheet()->actions();
    ASSERT_EQ(actions.size(), 3);
    EXPECT_EQ(actions[2]->title(), "Cancel");
    // Cancel may come without a handler, so it is called only if there is one.
    actions[2]->handler() ? actions[2]->handler()(*actions[2]) : void();
    EXPECT_EQ(screen->selectedRunDatapoint()->runIndex, 1) << "Cancel changes nothing";

    // The origin is moved away on purpose; otherwise the last check of this test could hold
    // without the screen having set it.
    RobotSensorData::setFirstTimeStamp(recordingStart + 999'999);  // a later recording's origin
    actions[1]->handler()(*actions[1]);
    EXPECT_TRUE(screen->isPreloading());
    settle();
    EXPECT_EQ(screen->selectedRunDatapoint()->runIndex, 0);
    // Twelve samples a tenth of a second apart span 1.1 seconds, which round up to 2.
    EXPECT_EQ(screen->dataCell()->descriptionLabel()->text(), "Program ran for 2 seconds.");
    ASSERT_FALSE(screen->sensorGraphForRun().empty());
    for (RobotChartView* chart : screen->sensorGraphForRun()) EXPECT_EQ(chart->runIndex(), 0);
    EXPECT_EQ(RobotSensorData::firstTimeStamp(), recordingStart) << "measured from the chosen run's start";
}

TEST_F(CanvasSensorDataTest, TappingAChartOpensThePagesThereAndClosingThemReloadsTheRows) {
    recordRunOf(20);
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    ASSERT_GE(screen->graphCells().size(), 3u);
    QScrollBar& scroll = *screen->tableView()->verticalScrollBar();
    scroll.setValue(scroll.maximum() / 3);
    const int scrolled = scroll.value();
    // From a scroll position of 0 the final comparison would prove nothing, since a reloaded table
    // could also start there.
    ASSERT_GT(scrolled, 0);
    // A click on a chart focuses it, as it does in the running application.
    screen->graphCells()[1]->chartView()->setFocus(Qt::MouseFocusReason);
    screen->graphCells()[1]->chartViewWasTapped();
    settle();
    // The pages and their window are deleted during this test, and a QPointer turns null when that
    // happens where a plain pointer would dangle.
    QPointer<FullScreenSensorPageViewController> pages = qobject_cast<FullScreenSensorPageViewController*>(screen->sensorPages());
    ASSERT_TRUE(pages);
    EXPECT_EQ(pages->currentIndex(), 1);
    EXPECT_EQ(pages->currentPage()->title(), screen->sensorsToGraph()->at(1).title());
    ASSERT_NE(pages->presentingWindow(), nullptr);
    QPointer<Window> overlay = pages->presentingWindow();

    // The old row is watched in the same way, as its destruction is the sign that the table was
    // reloaded.
    QPointer<RobotSensorGraphTableViewCell> before = screen->graphCells()[0];
    pages->dismissTapped();
    settle();
    // Objects given to deleteLater() can outlast ordinary event processing outside a running event
    // loop, so their deletion is forced before the pointers are checked.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    EXPECT_TRUE(overlay.isNull());
    EXPECT_TRUE(before.isNull()) << "the rows were reloaded";
    ASSERT_FALSE(screen->graphCells().empty());
    // The new row hosts the chart that the screen holds for that index.
    EXPECT_EQ(screen->graphCells()[0]->chartView(), screen->sensorGraphForRun()[0]);
    // The window is active again once the pages' window has gone.
    QApplication::setActiveWindow(window_.get());
    settle();
    // Neither the reload nor the return of the focus to the window may scroll the table to another
    // row.
    EXPECT_EQ(scroll.value(), scrolled) << "the table stays where it was";
}

// The kit's scroll bar: a thin thumb without the desktop style's arrow buttons.
TEST_F(CanvasSensorDataTest, TheTableScrollsWithTheKitsThinBarWithoutArrows) {
    recordRunOf(20);
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    const QScrollBar& bar = *screen->tableView()->verticalScrollBar();
    ASSERT_TRUE(bar.isVisible());
    EXPECT_LT(bar.width(), 12);
    QStyleOptionSlider option;
    // The option is filled by hand because QScrollBar::initStyleOption() is protected.
    option.initFrom(&bar);
    option.orientation = bar.orientation();
    option.minimum = bar.minimum();
    option.maximum = bar.maximum();
    option.pageStep = bar.pageStep();
    option.sliderPosition = option.sliderValue = bar.value();
    // A style without arrow buttons gives an empty rectangle for both line controls.
    for (QStyle::SubControl arrow : {QStyle::SC_ScrollBarAddLine, QStyle::SC_ScrollBarSubLine})
        EXPECT_TRUE(bar.style()->subControlRect(QStyle::CC_ScrollBar, &option, arrow, &bar).isEmpty()) << arrow;
}

TEST_F(CanvasSensorDataTest, AChartMovedToAnotherRowStaysThereWhenItsFormerRowIsConfiguredAgain) {
    recordRunOf(10);
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    const auto charts = screen->sensorGraphForRun();
    ASSERT_GE(charts.size(), 2u);
    RobotSensorGraphTableViewCell* first = screen->graphCells()[0];
    RobotSensorGraphTableViewCell* second = screen->graphCells()[1];
    // This takes charts[0] out of the first row, which hosted it until now, and puts it into the
    // second.
    second->configureWithChartView(charts[0], QStringLiteral("moved"), false, screen, 1);
    EXPECT_EQ(charts[0]->parentWidget(), second->chartViewContainer());
    // The first row gives up its former chart here. By now charts[0] is a child of the second row,
    // and detaching it without checking its parent would leave that row empty.
    first->configureWithChartView(charts[1], QStringLiteral("other"), false, screen, 0);
    EXPECT_EQ(charts[0]->parentWidget(), second->chartViewContainer()) << "not taken out of the row it moved to";
    EXPECT_EQ(charts[1]->parentWidget(), first->chartViewContainer());
}

TEST_F(CanvasSensorDataTest, TheDownloadButtonOpensTheCsvPopupForTheSelectedRun) {
    SpecialPopupScenes::registerScenes(SceneRegistry::shared());
    RobotSensorCsvStore store;
    // The store is a local variable and only its address is installed, so the nullptr at the end
    // has to come before it goes out of scope.
    SensorCsvStore::install(&store);
    recordRunOf(8);
    recordRunOf(9);
    auto* screen = new CanvasSensorDataViewController;
    showInWindow(screen);
    // The last entry is the oldest, run 0. As run 1 is selected by default, the index found in the
    // popup shows that the choice was passed on.
    screen->sessionSelected(screen->sessionFirstDatapoints().back());
    settle();
    screen->dataCell()->downloadButton()->click();
    settle();
    auto* popup = qobject_cast<PopupViewControllerDownloadCSV*>(screen->presentedViewController());
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->runIndex(), 0);
    EXPECT_EQ(popup->dataTypes().size(), 6) << "the ball robot's kinds and the distance of its positions";
    screenshot(*window_, QStringLiteral("sensor-data-download"));
    popup->pressedClose();
    settle();
    SensorCsvStore::install(nullptr);
}

}  // namespace
}  // namespace kuldar::test
