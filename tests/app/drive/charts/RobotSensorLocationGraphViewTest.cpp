/*
 * Feeds made-up robot positions into the sensor store and checks what the location chart makes of
 * them: path segments, axis ranges, styling and the total distance. Positions are saved as packets
 * through the fixture, and a chart configured for a run index then reads them either as a finished
 * run or while the run is still being recorded. Live tests need positions saved first, then a
 * frame for the path and a refresh interval for the distance. Axis ranges are read after a settle,
 * because the equal scale is applied in queued work.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/FittedTextLabel.h"
#include "app/drive/charts/KeptStrokeLayer.h"
#include "app/drive/charts/LivePositionStat.h"
#include "app/drive/charts/LocationChartSurface.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"
#include "app/platform/TapGestureRecognizer.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QLineSeries>
#include <QTextBlock>
#include <QTextDocument>
#include <QValueAxis>

namespace kuldar::test {
namespace {

const RobotSensorDataClass& position() { return RobotPositionData::dataClass(); }

class LocationChartTest : public ChartTest {
protected:
    // Sensors start and the positions arrive a tenth of a second apart.
    static void driveThrough(const std::vector<QPointF>& positions, int from = 0) {
        // The parameter from is the count of positions saved earlier, so a second call carries on
        // the time line. With from = 1799 the first position is stamped 179900 ms after
        // recordingStart, right behind the 1799 positions at 0 to 179800 ms.
        for (size_t i = 0; i < positions.size(); ++i)
            save(Packet().locator(positions[i].x(), positions[i].y()), recordingStart + (from + double(i)) * 100);
    }
    // Resetting the run index closes the run, and only then does lastRun() name the run just
    // recorded. Asked before the reset, it would still give the run before it.
    static qint64 recordPath(const std::vector<QPointF>& positions) {
        startSensors();
        driveThrough(positions);
        RobotSensorData::resetRunIndex();
        return RobotSensorData::lastRun();
    }
    // The chart is returned without a parent. A test that never shows it has to hold it in a
    // unique_ptr.
    RobotSensorLocationGraphView* recordedChart(qint64 run, bool fullScreen = false) {
        auto* chart = new RobotSensorLocationGraphView;
        chart->setIsFullScreen(fullScreen);
        chart->configureWithChartableData(&position(), false, run, 3000, QStringLiteral("Location (cm)"));
        return chart;
    }
    RobotSensorLocationGraphView* liveChart() {
        auto* chart = new RobotSensorLocationGraphView;
        // While a run is being recorded, lastRun() still names the previous one, so the run in
        // progress is lastRun() + 1.
        chart->configureWithChartableData(&position(), true, RobotSensorData::lastRun() + 1, 3000,
                                          QStringLiteral("Location (cm)"));
        return chart;
    }
    // After a layout pass, the equal scale is applied on the main queue.
    void settle() {
        // Events go first because the layout pass they trigger is what puts the scaling work on
        // the queue. Draining the queue before them would leave that work waiting.
        QCoreApplication::processEvents();
        queue.runUntilIdle();
    }
    static QString statText(RobotSensorLocationGraphView& chart) { return chart.statView()->statLabel()->text(); }
    // Index 0 is the invisible spacing data set, so the path's own segments start at 1. The chart
    // must hold data when this is called, which is not so after clearData().
    static std::vector<SensorChartEntry> segment(RobotSensorLocationGraphView& chart, size_t index) {
        return chart.lineChart()->data()->dataSets.at(index).entries;
    }
};

TEST_F(LocationChartTest, DrawsARecordedPathSegmentBySegment) {
    // x rises or stands still up to (10, 10) and then falls to 5, which starts a second segment.
    // The leading (0, 0) does not show up among the entries.
    const qint64 run = recordPath({{0, 0}, {10, 0}, {10, 10}, {5, 10}});
    auto* chart = recordedChart(run);
    show(chart, {400, 400});
    LocationChartSurface* surface = chart->lineChart();
    ASSERT_TRUE(surface->data().has_value());
    ASSERT_EQ(surface->data()->dataSets.size(), 3u);
    EXPECT_EQ(segment(*chart, 1), (std::vector<SensorChartEntry>{{10, 0}, {10, 10}}));
    // Entries are kept by rising x, not in driving order: the robot went from (10, 10) to (5, 10),
    // yet (5, 10) comes first. The turning point (10, 10) belongs to both segments, so the drawn
    // path has no gap.
    EXPECT_EQ(segment(*chart, 2), (std::vector<SensorChartEntry>{{5, 10}, {10, 10}}));
    // One line series per segment, after the invisible spacing data set.
    ASSERT_EQ(surface->lines().size(), 3u);
    EXPECT_FALSE(surface->lines()[0]->isVisible());
    EXPECT_EQ(surface->lines()[2]->points(), (QList<QPointF>{{5, 10}, {10, 10}}));
    EXPECT_EQ(surface->lines()[1]->pen().color(), TrovColor::quevBlue().toQColor());

    EXPECT_EQ(chart->liveStatView(), nullptr) << "the total distance is live only";
    EXPECT_EQ(chart->xAxisLabel()->text(), QStringLiteral("X (cm)"));
    EXPECT_EQ(chart->yAxisLabel()->text(), QStringLiteral("Y (cm)"));
    EXPECT_NE(chart->tapGestureRecognizer(), nullptr);
    EXPECT_FALSE(surface->isDescriptionEnabled());
}

TEST_F(LocationChartTest, ShowsARecordedPathOnEquallyScaledAxes) {
    std::vector<QPointF> loop;
    for (int i = 0; i <= 60; ++i) {
        const double t = i / 60.0 * 2 * M_PI;
        // An ellipse starting at (0, 25). The 60 steps hit the extremes exactly: i = 15 gives (50,
        // 50), i = 30 gives (100, 25) and i = 45 gives (50, 0).
        loop.push_back({50 - 50 * std::cos(t), 25 * std::sin(t) + 25});
    }
    const qint64 run = recordPath(loop);
    auto* chart = recordedChart(run);
    QWidget& window = show(chart, {400, 400});
    settle();
    EXPECT_DOUBLE_EQ(chart->path().aspectRatio(), 1) << "recorded: the whole view";
    // 0…100 by 0…50 on a square area: y is centred and as long as x, plus 5 cm of room.
    const ChartViewport& viewport = chart->lineChart()->chartViewport();
    EXPECT_NEAR(viewport.visibleX().min, -5, 1e-6);
    EXPECT_NEAR(viewport.visibleX().max, 105, 1e-6);
    // The y centre is 25 and the range must be 100 long like x, giving -25 to 75, and the 5 cm of
    // room makes it -30 to 80.
    EXPECT_NEAR(viewport.visibleY().min, -30, 1e-6);
    EXPECT_NEAR(viewport.visibleY().max, 80, 1e-6);
    EXPECT_EQ(chart->lineChart()->xAxis()->max(), viewport.visibleX().max);
    EXPECT_EQ(chart->lineChart()->leftAxis()->min(), viewport.visibleY().min);

    // A wider view shows more of x, one cm staying as long on both axes.
    window.resize(800, 400);
    settle();
    EXPECT_DOUBLE_EQ(chart->path().aspectRatio(), 2);
    // The 10 taken off each span is the 5 cm of room on both sides, which does not scale with the
    // aspect ratio. A y span of 60 goes with an x span of 110, since 100 = 2 × 50.
    EXPECT_NEAR(viewport.visibleX().span() - 10, 2 * (viewport.visibleY().span() - 10), 1e-6);
    screenshot(window, "location-chart-recorded");
}

TEST_F(LocationChartTest, StylesEachModeAsTheChartSettingsSay) {
    const qint64 run = recordPath({{10, 10}, {20, 5}});
    const QColor text = TrovColor::filterCellTitleColor()->toQColor();
    struct Case {
        const char* name;
        bool live;
        double lineWidth;
    };
    for (const Case& expected : {Case{"recorded", false, 1.0}, Case{"live", true, 0.5}}) {
        SCOPED_TRACE(expected.name);
        // These charts are never shown in a window, so the unique_ptr frees each one at the end of
        // its pass.
        std::unique_ptr<RobotSensorLocationGraphView> chart(expected.live ? liveChart() : recordedChart(run));
        LocationChartSurface* surface = chart->lineChart();
        EXPECT_EQ(surface->chart()->plotAreaBackgroundPen().widthF(), expected.lineWidth) << "the border";
        EXPECT_EQ(surface->chart()->plotAreaBackgroundPen().color(), text);
        EXPECT_EQ(surface->xAxis()->gridLinePen().color(), TrovColor::quevGray().toQColor());
        EXPECT_EQ(surface->xAxis()->labelsFont().pointSizeF(), 11);
        EXPECT_EQ(surface->leftAxis()->labelsColor(), text);
        EXPECT_TRUE(surface->leftAxis()->labelsVisible());
        EXPECT_FALSE(surface->rightAxis()->labelsVisible());
        EXPECT_TRUE(surface->rightAxis()->isLineVisible());
        EXPECT_FALSE(surface->rightAxis()->isGridLineVisible());
        EXPECT_TRUE(surface->isAxisEnabled(surface->rightAxis()));
        // A live chart takes no user interaction at all. An embedded recorded one does, but
        // without dragging, which needs full screen as checked below.
        EXPECT_EQ(surface->interactions().userInteractionEnabled, !expected.live);
        EXPECT_FALSE(surface->interactions().dragEnabled);
        EXPECT_FALSE(surface->interactions().highlightPerTapEnabled);
        EXPECT_TRUE(surface->noDataText().isEmpty());
    }
    std::unique_ptr<RobotSensorLocationGraphView> fullScreen(recordedChart(run, true));
    EXPECT_TRUE(fullScreen->lineChart()->interactions().dragEnabled);
    EXPECT_EQ(fullScreen->tapGestureRecognizer(), nullptr);
}

TEST_F(LocationChartTest, WritesTheTotalDistanceInTheUsersNumbers) {
    // The data set passed in is empty on purpose: the figure comes from the distance given to the
    // constructor.
    const auto text = LivePositionStat(12.5).currentValueForDataSet(SensorChartDataSet(QString(), QColor(), 0));
    EXPECT_EQ(text->toPlainText(), QStringLiteral("Total Distance: 12.5 cm"));
    // The first begin() gives the first text block, the second its first fragment, a run of
    // characters sharing one format. The unit is set smaller than the figure, so it forms a
    // fragment of its own that the loop can find.
    QTextBlock::iterator part = text->begin().begin();
    EXPECT_EQ(part.fragment().charFormat().font().pointSizeF(), 17);
    EXPECT_EQ(part.fragment().charFormat().font().family(), QStringLiteral("Roboto"));
    EXPECT_EQ(part.fragment().charFormat().foreground().color(), TrovColor::filterCellTitleColor()->toQColor());
    while (!part.atEnd() && part.fragment().text() != QStringLiteral("cm")) ++part;
    // The loop also stops when no fragment reads "cm", and a fragment must not be read at the end.
    ASSERT_FALSE(part.atEnd());
    EXPECT_EQ(part.fragment().charFormat().font().pointSizeF(), 15);

    // The default locale applies to the whole process and is read when the text is built, so it is
    // set before the second stat. German brings the decimal comma, but the expected text has no
    // thousands separator: 1234,5 and not 1.234,5.
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    EXPECT_EQ(LivePositionStat(1234.5).currentValueForDataSet(SensorChartDataSet(QString(), QColor(), 0))->toPlainText(),
              QStringLiteral("Total Distance: 1234,5 cm"));
}

TEST_F(LocationChartTest, FollowsTheRunNowRecordedWithItsTotalDistance) {
    startSensors();
    auto* chart = liveChart();
    QWidget& window = show(chart, {420, 420});
    chart->resumeLiveStreaming();
    settle();
    EXPECT_TRUE(chart->isFollowingStore());
    EXPECT_EQ(statText(*chart), QStringLiteral("Total Distance: 0.0 cm")) << "nothing driven yet";
    ASSERT_TRUE(chart->lineChart()->data().has_value());
    EXPECT_TRUE(chart->lineChart()->xAxis()->isVisible()) << "an empty path still has its area";

    driveThrough({{0, 0}, {7.5, 0}, {7.5, 5}});
    nextFrame();
    ASSERT_EQ(chart->lineChart()->data()->dataSets.size(), 2u);
    EXPECT_EQ(segment(*chart, 1), (std::vector<SensorChartEntry>{{7.5, 0}, {7.5, 5}}));
    // The path follows the frames, while the distance is rewritten on its own refresh interval.
    // The legs of 7.5 and 5 cm add up to 12.5.
    queue.advance(RobotChartView::refreshInterval);
    EXPECT_EQ(statText(*chart), QStringLiteral("Total Distance: 12.5 cm"));
    // The live area is 2m wide at least, m being 100 × the chart view's width ÷ height.
    const double aspect = chart->path().aspectRatio();
    EXPECT_DOUBLE_EQ(aspect, double(chart->lineChart()->width()) / chart->lineChart()->height());
    const ChartViewport& viewport = chart->lineChart()->chartViewport();
    // With m = 100 × aspect, y spans 2m and x spans aspect times as much, plus 10 cm of room. An
    // aspect of 1.5 gives 310 for y and 460 for x, far more than the 7.5 by 5 cm path needs, so
    // the minimum decides.
    EXPECT_NEAR(viewport.visibleX().span(), 200 * aspect * aspect + 10, 1e-6);
    EXPECT_NEAR(viewport.visibleY().span(), 200 * aspect + 10, 1e-6);
    screenshot(window, "location-chart-live-compact");

    // Cleared, the chart is empty and the distance 0.0 until it follows a new run from (0, 0).
    chart->pauseLiveStreaming();
    chart->clearData();
    // A cleared chart has no data object at all, unlike an empty path, which still has one and
    // keeps its axes.
    EXPECT_FALSE(chart->lineChart()->data().has_value());
    EXPECT_EQ(statText(*chart), QStringLiteral("Total Distance: 0.0 cm"));
    RobotSensorData::resetRunIndex();
    startSensors();
    // Starting at 10 stamps this position one second after recordingStart, later than the first
    // run's three positions.
    driveThrough({{-3, 4}}, 10);
    chart->resumeLiveStreaming();
    // Resuming moves the chart on to the run now being recorded, without configuring it again.
    EXPECT_EQ(chart->runIndex(), RobotSensorData::lastRun() + 1);
    ASSERT_EQ(chart->lineChart()->data()->dataSets.size(), 2u);
    EXPECT_EQ(segment(*chart, 1), (std::vector<SensorChartEntry>{{-3, 4}})) << "not joined to the old path";
    // The start at (0, 0) counts towards the drawn area though it is not an entry: the smallest x
    // is -3, and the smallest y is 0 rather than 4. The distance is measured from there too, √(9 +
    // 16) = 5.
    EXPECT_EQ(chart->path().minDrawnPoint(), QPointF(-3, 0));
    queue.advance(RobotChartView::refreshInterval);
    EXPECT_EQ(statText(*chart), QStringLiteral("Total Distance: 5.0 cm"));
}

TEST_F(LocationChartTest, KeepsTheNewest1800PositionsWhileLive) {
    startSensors();
    std::vector<QPointF> out;
    // x rises from 0.1 to 179.9 without turning back, so all 1799 positions form one segment, one
    // short of the limit.
    for (int i = 1; i <= 1799; ++i) out.push_back({double(i) / 10, 0});
    driveThrough(out);
    auto* chart = liveChart();
    show(chart);
    chart->resumeLiveStreaming();
    ASSERT_EQ(chart->lineChart()->data()->dataSets.size(), 2u);
    EXPECT_EQ(segment(*chart, 1).size(), 1799u);

    // Back the other way: a second segment; from the 1801st position on, each new one takes the
    // oldest point of the first segment.
    driveThrough({{179.8, 1}}, 1799);
    nextFrame();
    EXPECT_EQ(segment(*chart, 1).size(), 1799u) << "1800 stored";
    // Two in one frame: each trims as if it had come alone.
    driveThrough({{179.7, 1}}, 1800);
    driveThrough({{179.6, 1}}, 1801);
    nextFrame();
    // Positions 1801 and 1802 have pushed out x = 0.1 and 0.2, so the first segment now starts at
    // 0.3. The second holds the three new positions and the shared turning point 179.9, hence four
    // entries for three positions.
    EXPECT_EQ(segment(*chart, 1).size(), 1797u);
    EXPECT_FLOAT_EQ(float(segment(*chart, 1).front().x), 0.3f);
    EXPECT_EQ(segment(*chart, 2).size(), 4u);
}

// A fast robot's positions reach the chart once a frame, and the chart strokes them onto kept
// pictures: a frame strokes the new points and the chunk the oldest point left, not the whole
// path.
TEST_F(LocationChartTest, StrokesOnlyTheNewPointsOnceAFrame) {
    startSensors();
    // A one-point segment, a turn back, then out along x to 1799 positions.
    std::vector<QPointF> out{{1, 5}, {0.5, 5}};
    // x runs from 0.6 to 180.2, so the later positions at 180.1, 180.0 and 179.9 turn back and
    // stay within the range already covered.
    for (int i = 0; i < 1797; ++i) out.push_back({0.6 + i / 10.0, 0});
    driveThrough(out);
    auto* chart = liveChart();
    show(chart);
    chart->resumeLiveStreaming();
    settle();
    LocationChartSurface* surface = chart->lineChart();
    EXPECT_TRUE(surface->lines().empty()) << "no series restrokes the path";
    const KeptStrokeLayer* layer = surface->keptStrokes();
    ASSERT_NE(layer, nullptr);
    // The one-point segment, the turn and the way out share their ends: one path, in its order.
    ASSERT_EQ(layer->keptLines().size(), 1u);
    EXPECT_EQ(layer->keptLines()[0].points().size(), 1u + 1 + 1797);
    // Back along the way out, inside the area shown; the first frame after following settles the
    // area on the chart's proportions.
    driveThrough({{180.1, 1}}, 1799);
    nextFrame();
    settle();
    ASSERT_EQ(layer->keptLines().size(), 1u);
    EXPECT_EQ(layer->keptLines()[0].points().size(), 1800u);
    // The counter keeps adding up, so the work of one frame is the difference from this value.
    const qint64 strokes = layer->strokedSegments();

    // The 1801st position takes the one-point segment, the 1802nd a point of the turn.
    driveThrough({{180.0, 1}, {179.9, 1}}, 1800);
    settle();
    EXPECT_EQ(layer->strokedSegments(), strokes) << "nothing drawn before the frame";
    nextFrame();
    settle();
    ASSERT_EQ(layer->keptLines().size(), 1u) << "the rest of the turn, the way out and the way back";
    // The one-point segment's (1, 5) is also the start of the turn, so dropping that segment takes
    // no point from the kept line. Only the second trim does: 1800 + 2 - 1 = 1801.
    EXPECT_EQ(layer->keptLines()[0].points().size(), 1u + 1797 + 3);
    // Two strokes for the two new points, and at most one chunk drawn again where the line lost
    // its start.
    EXPECT_LE(layer->strokedSegments() - strokes, 2 + KeptLine::pathChunkSegments);
}

TEST_F(LocationChartTest, ShowsTheDistanceBesideTheChartInAWideWindow) {
    startSensors();
    std::vector<QPointF> spiral;
    for (int i = 0; i < 120; ++i) {
        const double t = i / 10.0;
        // The spiral winds around (-20, 0) from a radius of 20 and so begins at (0, 0). Over
        // almost two turns x changes direction several times, and each change starts a new
        // segment.
        spiral.push_back({(20 + 6 * t) * std::cos(t) - 20, (20 + 6 * t) * std::sin(t)});
    }
    driveThrough(spiral);
    auto* chart = liveChart();
    QWidget& window = show(chart, {900, 420});
    chart->resumeLiveStreaming();
    settle();
    const QRect plot = chart->viewToEmbed()->geometry();
    const QRect stat = chart->statView()->geometry();
    // The 15 pixels of the y title come off before halving: 0.5 × 885 = 442.5, hence the tolerance
    // of one pixel.
    EXPECT_NEAR(plot.width(), 0.5 * (900 - 15), 1) << "half the width, beside the y title";
    EXPECT_NEAR(stat.left(), plot.left() + plot.width() + 20, 1);
    EXPECT_GT(chart->lineChart()->data()->dataSets.size(), 3u);
    screenshot(window, "location-chart-live-regular");
}

TEST_F(LocationChartTest, WrapsTheDistanceThatHalfSizeCannotFitBesideANarrowChart) {
    startSensors();
    driveThrough({{0, 0}, {0, 10}, {0, 17.2}});
    auto* chart = liveChart();
    QWidget& window = show(chart, {900, 360});
    chart->setFixedWidth(480);  // a wide window, the chart beside a lesson's steps
    chart->resumeLiveStreaming();
    settle();
    FittedTextLabel* label = chart->statView()->statLabel();
    ASSERT_TRUE(chart->statView()->geometry().left() > chart->viewToEmbed()->geometry().right()) << "beside the chart";
    EXPECT_DOUBLE_EQ(label->displayedScale(), 0.5);
    const QRectF frame = label->textFrame();
    EXPECT_TRUE(QRectF(label->rect()).contains(frame)) << "nothing of the figure cut off";
    // One line at half scale is half the font height, so a frame taller than one and a half such
    // lines must hold a second one.
    EXPECT_GT(frame.height(), label->fontMetrics().height() * 0.5 * 1.5) << "on two lines";
    screenshot(window, "location-chart-live-narrow");

    chart->setFixedWidth(900);
    settle();
    EXPECT_TRUE(QRectF(label->rect()).contains(label->textFrame()));
    EXPECT_LT(label->textFrame().height(), label->fontMetrics().height() * 1.5) << "one line where it fits";
}

TEST_F(LocationChartTest, ShowsARunWithoutPositionsAsAnEmptyChart) {
    recordPath({{1, 1}});
    // No run has this index, so the chart finds no positions. It still gets a data object with one
    // empty segment, not the missing data of a cleared chart.
    auto* chart = recordedChart(RobotSensorData::lastRun() + 3);
    QWidget& window = show(chart, {400, 400});
    settle();
    ASSERT_TRUE(chart->lineChart()->data().has_value());
    EXPECT_EQ(chart->lineChart()->data()->dataSets.size(), 2u) << "the spacing data set and an empty segment";
    EXPECT_TRUE(chart->lineChart()->data()->dataSets[1].entries.empty());
    screenshot(window, "location-chart-empty-run");
}

}  // namespace
}  // namespace kuldar::test
