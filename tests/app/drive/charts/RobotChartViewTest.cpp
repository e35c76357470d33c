/*
 * Exercises what line and bar charts share through their base class: axis titles, margins, the
 * description text, the refresh of live values, snapshots, taps and the hiding of data sets. Tests
 * record a run or start the sensors, build a chart through one helper, and then read back its
 * widgets or pixels. Live tests move time by hand through the fixture's queue, so a refresh
 * happens when the test advances it and not by waiting. Charts that need real geometry or painting
 * are first put in a window with show(); the others are examined without one.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/AxisTitleLabel.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/RobotSensorBarChartView.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/charts/SensorChartSurface.h"
#include "app/platform/TapGestureRecognizer.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Click.h"
#include "tests/support/Screenshot.h"

#include <QDir>
#include <QLabel>
#include <QMouseEvent>

namespace kuldar::test {
namespace {

using RobotChartViewTest = ChartTest;

const RobotSensorDataClass& velocity() { return RobotVelocityData::dataClass(); }

// A style other than Bar gives a line chart, so this helper suits the two recorded chart kinds and
// not the orientation view.
std::unique_ptr<RobotChartView> makeChart(SensorChartStyle style) {
    if (style == SensorChartStyle::Bar) return std::make_unique<RobotSensorBarChartView>();
    return std::make_unique<RobotSensorLineChartView>();
}

// Configured as the screens do: recorded charts at 3000 ms (10000 in full screen), live ones on
// the run being recorded.
RobotChartView* configured(RobotChartView* chart, bool live, bool fullScreen, qint64 run) {
    // The mode goes in before the data, so that configuring already knows whether the chart fills
    // the screen.
    chart->setIsFullScreen(fullScreen);
    // A live chart ignores the run argument and takes the number after the last stored run: with
    // run 4 stored last, it follows run 5.
    chart->configureWithChartableData(&velocity(), live, live ? RobotSensorData::lastRun() + 1 : run,
                                      fullScreen ? 10000 : 3000, QStringLiteral("Velocity (cm/s)"));
    return chart;
}

TEST_F(RobotChartViewTest, TitlesTheAxesByKindAndMode) {
    const qint64 run = recordRunOf(30);
    // One row for each combination under test; the last two flags say whether a title label must
    // exist at all, not whether it is visible.
    struct Case {
        const char* name;
        SensorChartStyle style;
        bool live;
        bool fullScreen;
        bool xTitle;
        bool yTitle;
    };
    const std::vector<Case> cases = {
        {"recorded line chart", SensorChartStyle::Line, false, false, true, false},
        {"full-screen recorded line chart", SensorChartStyle::Line, false, true, true, true},
        {"live line chart", SensorChartStyle::Line, true, false, false, false},
        {"full-screen live line chart", SensorChartStyle::Line, true, true, false, false},
        {"bar chart", SensorChartStyle::Bar, false, false, true, false},
        {"full-screen bar chart", SensorChartStyle::Bar, false, true, true, false},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        // release() ends the unique_ptr's ownership, and the bare pointer then goes on to show().
        RobotChartView* chart = configured(makeChart(expected.style).release(), expected.live, expected.fullScreen, run);
        show(chart);
        ASSERT_EQ(chart->xAxisLabel() != nullptr, expected.xTitle);
        ASSERT_EQ(chart->yAxisLabel() != nullptr, expected.yTitle);
        // Without a y title the chart keeps the view's left edge; with one it moves 15 right.
        const int left = (expected.yTitle ? 15 : 0) + (expected.style == SensorChartStyle::Bar ? 10 : 12);
        // A full-screen recorded line chart starts at 15 + 12 = 27, a bar chart at 0 + 10 = 10 in
        // both modes.
        EXPECT_EQ(chart->viewToEmbed()->geometry().left(), left);
        for (AxisTitleLabel* title : {chart->xAxisLabel(), chart->yAxisLabel()}) {
            // A title that is rightly missing was settled by the assertions above, so the style
            // checks pass over it.
            if (!title) continue;
            EXPECT_EQ(title->font().pointSizeF(), 12);
            EXPECT_EQ(title->font().family(), QStringLiteral("Roboto"));
            EXPECT_EQ(title->font().weight(), QFont::Light);
            EXPECT_EQ(title->textColor(), TrovColor::filterCellTitleColor()->toQColor());
        }
        if (chart->xAxisLabel()) {
            EXPECT_EQ(chart->xAxisLabel()->text(), QStringLiteral("Time (s)"));
        }
        if (chart->yAxisLabel()) {
            EXPECT_EQ(chart->yAxisLabel()->text(), QStringLiteral("Velocity (cm/s)"));
            EXPECT_TRUE(chart->yAxisLabel()->isRotatedUpward());
            // The title's centre lies 10 left of the chart's edge: 27 - 10 = 17. One pixel of
            // slack covers the rounding of widget geometry to whole pixels.
            EXPECT_NEAR(QRectF(chart->yAxisLabel()->geometry()).center().x(), 15 + 12 - 10, 1);
        }
    }
}

TEST_F(RobotChartViewTest, BuildsItsTitlesOnce) {
    const qint64 run = recordRunOf(30);
    // A recorded line chart in full screen is the one kind that has both titles, which makes the
    // count of two below meaningful.
    auto* chart = configured(new RobotSensorLineChartView, false, true, run);
    show(chart);
    // The odd text serves as a marker: a second build that replaced the label or set its text
    // again would lose it.
    chart->xAxisLabel()->setText(QStringLiteral("changed"));
    chart->buildContainer();
    EXPECT_EQ(chart->chartContainer()->findChildren<AxisTitleLabel*>().size(), 2);
    EXPECT_EQ(chart->xAxisLabel()->text(), QStringLiteral("changed"));
}

TEST_F(RobotChartViewTest, MirrorsTheYTitleRightToLeft) {
    const qint64 run = recordRunOf(30);
    auto* chart = configured(new RobotSensorLineChartView, false, true, run);
    // The direction changes after the chart is laid out, so the posted layout events must run
    // before the geometry is read.
    show(chart, {420, 320}).setLayoutDirection(Qt::RightToLeft);
    QCoreApplication::processEvents();
    // QRect::right() is one less than the true edge, hence the + 1. In a 420 wide window the edge
    // is 420 - 27 = 393, and the title is centred 10 beyond it, at 403.
    EXPECT_EQ(chart->viewToEmbed()->geometry().right() + 1, 420 - 15 - 12);
    EXPECT_NEAR(QRectF(chart->yAxisLabel()->geometry()).center().x(), 420 - 15 - 12 + 10, 1);
}

TEST_F(RobotChartViewTest, DescribesTheChartByUserTitleAndDate) {
    // Locales are named outright, because the order of day and month and the 12 or 24 hour clock
    // would otherwise follow the machine running the test.
    const QLocale us(QLocale::English, QLocale::UnitedStates);
    const QDateTime date(QDate(2024, 3, 5), QTime(14, 7));
    EXPECT_EQ(ChartDescription::text(std::nullopt, QStringLiteral("Velocity (cm/s)"), date, us),
              QStringLiteral("Velocity (cm/s) - Mar 5, 2024, 2:07 PM"));
    EXPECT_EQ(ChartDescription::text(QStringLiteral("Ada"), QStringLiteral("Velocity (cm/s)"), date, us),
              QStringLiteral("Ada - Velocity (cm/s) - Mar 5, 2024, 2:07 PM"));
    EXPECT_EQ(ChartDescription::mediumDateShortTime(date, QLocale(QLocale::English, QLocale::UnitedKingdom)),
              QStringLiteral("5 Mar 2024, 14:07"));
    // Time stamps count from the start of 2001 in UTC, not from 1970. Passing Unix time would
    // shift every date by 31 years.
    EXPECT_EQ(ChartDescription::dateOfTimeStamp(0).toUTC(), QDateTime(QDate(2001, 1, 1), QTime(0, 0), Qt::UTC));

    // A recorded chart is dated by its run's first sample.
    const qint64 run = recordRunOf(30);
    // The name source belongs to ChartDescription as a whole and not to one chart, so it is in
    // place before the chart is configured.
    ChartDescription::setUserNameSource([] { return std::optional<QString>(QStringLiteral("Ada")); });
    RobotSensorLineChartView chart;
    configured(&chart, false, false, run);
    // The expectation leaves the locale argument out, as the chart's own text must match whatever
    // the default locale gives.
    EXPECT_EQ(chart.chartView()->descriptionText(),
              ChartDescription::text(QStringLiteral("Ada"), QStringLiteral("Velocity (cm/s)"),
                                     ChartDescription::dateOfTimeStamp(recordingStart)));
    EXPECT_FALSE(chart.chartView()->isDescriptionEnabled()) << "only snapshots show it";
}

TEST_F(RobotChartViewTest, RefreshesTheLiveValueEveryThreeTenthsOfASecond) {
    startSensors();
    auto* chart = configured(new RobotSensorLineChartView, true, false, 0);
    show(chart);
    // The legend is reached through the line chart's own type; the cast holds because this test
    // created exactly that type above.
    auto* legend = static_cast<RobotSensorLineChartView*>(chart)->legendView();
    ASSERT_NE(legend, nullptr);
    QLabel* value = legend->instantaneousLabels()[0];
    chart->resumeLiveStreaming();
    savePacket(0);
    EXPECT_TRUE(value->text().isEmpty()) << "values wait for the refresh";
    // One refresh interval. The sample was stored earlier, so it is the passing of time and not
    // its arrival that fills the label.
    queue.advance(std::chrono::milliseconds(300));
    EXPECT_TRUE(value->text().contains(QStringLiteral("cm/s")));

    chart->clearData();
    EXPECT_TRUE(chart->isCleared());
    EXPECT_TRUE(value->text().isEmpty());
    // Resuming refreshes at once, before the cleared state ends, so the old value does not flash
    // back. The next refresh comes a full interval later: still empty after 299 ms, filled at 300
    // ms.
    chart->resumeLiveStreaming();
    EXPECT_TRUE(value->text().isEmpty()) << "the first refresh runs while still cleared";
    EXPECT_FALSE(chart->isCleared());
    queue.advance(std::chrono::milliseconds(299));
    EXPECT_TRUE(value->text().isEmpty());
    queue.advance(std::chrono::milliseconds(1));
    EXPECT_FALSE(value->text().isEmpty());

    chart->pauseLiveStreaming();
    EXPECT_FALSE(chart->isRefreshing());
    // Pausing must also take the pending refresh out of the queue, or a paused chart would keep
    // waking up.
    EXPECT_EQ(queue.pendingCount(), 0u);
}

TEST_F(RobotChartViewTest, SnapshotsOnWhiteWhileTheChartOnScreenStaysClear) {
    const qint64 run = recordRunOf(60);
    auto* chart = configured(new RobotSensorLineChartView, false, false, run);
    QWidget& shown = show(chart);
    // A dark window makes the two backgrounds easy to tell apart: white has to come from the
    // snapshot itself, and dark blue shows through where the chart paints nothing.
    QPalette dark = shown.palette();
    dark.setColor(QPalette::Window, Qt::darkBlue);
    shown.setPalette(dark);
    shown.setAutoFillBackground(true);

    const QImage snapshot = chart->chartImage();
    const QString folder = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(folder);
    snapshot.save(folder + QStringLiteral("/line-chart-snapshot.png"));
    EXPECT_EQ(pixel(snapshot, {2, 2}), QColor(Qt::white));
    // The image is measured in device pixels. At a ratio of 2, a chart of 400 by 300 gives an
    // image of 800 by 600.
    EXPECT_EQ(snapshot.size(), chart->size() * snapshot.devicePixelRatio());
    // Taking a snapshot must leave the description switched off again, or it would appear on the
    // screen afterwards.
    EXPECT_FALSE(chart->chartView()->isDescriptionEnabled());

    const QImage onScreen = screenshot(shown, "line-chart-on-screen");
    EXPECT_EQ(pixel(onScreen, {2, 2}), QColor(Qt::darkBlue));

    // The description is drawn in the snapshot only.
    chart->chartView()->setDescriptionText(QString());
    // Nothing but the description text differs between the two snapshots, so unequal images prove
    // that it was drawn.
    EXPECT_NE(chart->chartImage(), snapshot);
}

TEST_F(RobotChartViewTest, HandsTapsToTheDelegateOnlyOnRecordedChartsOutsideFullScreen) {
    const qint64 run = recordRunOf(30);
    struct Case {
        const char* name;
        bool live;
        bool fullScreen;
        // Expected number of delegate calls after one click in the middle of the chart.
        int taps;
    };
    for (const Case& expected : std::vector<Case>{{"recorded", false, false, 1},
                                                  {"recorded in full screen", false, true, 0},
                                                  {"live", true, false, 0},
                                                  {"live in full screen", true, true, 0}}) {
        SCOPED_TRACE(expected.name);
        RecordingTaps delegate;
        auto* chart = configured(new RobotSensorLineChartView, expected.live, expected.fullScreen, run);
        chart->setDelegate(&delegate);
        QWidget& shown = show(chart);
        // Where taps do not count, no recognizer is created at all, so there is nothing that has
        // to filter them later.
        EXPECT_EQ(chart->tapGestureRecognizer() != nullptr, expected.taps > 0);
        clickAt(shown, chart->viewToEmbed()->geometry().center());
        EXPECT_EQ(delegate.taps, expected.taps);
        // The delegate is destroyed at the end of each pass, so the chart must let go of its
        // pointer first.
        chart->setDelegate(nullptr);
    }
}

TEST_F(RobotChartViewTest, ADragIsNoTap) {
    const qint64 run = recordRunOf(30);
    RecordingTaps delegate;
    auto* chart = configured(new RobotSensorLineChartView, false, false, run);
    chart->setDelegate(&delegate);
    show(chart);
    // A Qt scroll area takes its mouse events on the viewport, so the drag is sent there and not
    // to the chart around it.
    QWidget* surface = chart->chartView()->viewport();
    const QPointF from(100, 100);
    QMouseEvent press(QEvent::MouseButtonPress, from, surface->mapToGlobal(from), Qt::LeftButton, Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &press);
    const QPointF to(140, 100);
    // A move names no button of its own but reports the left one as still held. The travel of 40
    // pixels is what turns the press into a drag.
    QMouseEvent move(QEvent::MouseMove, to, surface->mapToGlobal(to), Qt::NoButton, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &move);
    // On release the button that went up is named, and the set of held buttons is already empty.
    QMouseEvent release(QEvent::MouseButtonRelease, to, surface->mapToGlobal(to), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QCoreApplication::sendEvent(surface, &release);
    EXPECT_EQ(delegate.taps, 0);
    chart->setDelegate(nullptr);
}

TEST_F(RobotChartViewTest, TogglesTheDataSetItsEntryNames) {
    const qint64 run = recordRunOf(30);
    RobotSensorLineChartView chart;
    configured(&chart, false, false, run);
    // Reads the flags in data set order and afresh at each call, so one helper serves for before
    // and after.
    auto visibility = [&] {
        std::vector<bool> shown;
        for (const SensorLineDataSet& set : chart.chartView()->data()->dataSets) shown.push_back(set.visible);
        return shown;
    };
    const std::vector<bool> before = visibility();
    EXPECT_EQ(before, (std::vector<bool>{true, true, true, false})) << "the minimum data set is never drawn";

    // The entry carries position 7 while the chart has four data sets. Such an entry must be
    // ignored and not read past the end.
    SensorChartDataSet beyond(QStringLiteral("W"), Qt::red, 7);
    beyond.setToggled(false);
    chart.toggleDataSet(beyond);
    EXPECT_EQ(visibility(), before);

    // Position 1 is the second data set. The other flags stay as they were, including the last
    // one, which was hidden from the start.
    SensorChartDataSet second(QStringLiteral("X"), Qt::green, 1);
    second.setToggled(false);
    chart.toggleDataSet(second);
    EXPECT_EQ(visibility(), (std::vector<bool>{true, false, true, false}));
}

}  // namespace
}  // namespace kuldar::test
