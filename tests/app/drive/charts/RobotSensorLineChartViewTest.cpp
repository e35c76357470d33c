/*
 * Follows a line chart from stored samples to drawn lines, live and recorded. Live charts query
 * their run when streaming resumes, collect later samples until the next frame, and keep a sliding
 * window of points with the newest at the right edge. Recorded charts load a whole run and open at
 * a starting span that zooming and scrolling then change within limits. Most samples are 100 ms
 * apart, so sample i lies at x = i * 100 in milliseconds, while the time axis is labelled in
 * seconds. Further tests cover axis styles, label positions, gestures and the empty run.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/ChartLegendView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/drive/charts/LineChartAxisFormatter.h"
#include "app/drive/charts/LineChartConfiguration.h"
#include "app/drive/charts/LineChartSurface.h"
#include "app/drive/charts/LiveTimeAxis.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/sensors/RobotAttitudeData.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/drive/sensors/SensorStoreChanges.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QGraphicsLineItem>
#include <QGraphicsScene>
#include <QGraphicsTextItem>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>
#include <cstdlib>

namespace kuldar::test {
namespace {

const RobotSensorDataClass& velocity() { return RobotVelocityData::dataClass(); }

class LineChartTest : public ChartTest {
protected:
    // A chart following the run now recorded, as the live page makes it.
    RobotSensorLineChartView* liveChart(double range = 3000) {
        // Configured for the run after the last stored one, so a test starts the sensors first and
        // saves its samples into that run.
        auto* chart = new RobotSensorLineChartView;
        chart->configureWithChartableData(&velocity(), true, RobotSensorData::lastRun() + 1, range,
                                          QStringLiteral("Velocity (cm/s)"));
        return chart;
    }
    // The sensor kind defaults to velocity; the zoom test passes attitude to get values it can
    // choose exactly. Full screen is set before the data, as in the other helpers.
    RobotSensorLineChartView* recordedChart(qint64 run, double range, bool fullScreen = false,
                                            const RobotSensorDataClass& kind = velocity()) {
        auto* chart = new RobotSensorLineChartView;
        chart->setIsFullScreen(fullScreen);
        chart->configureWithChartableData(&kind, false, run, range, QStringLiteral("Velocity (cm/s)"));
        return chart;
    }
    // Gives 0 when the chart holds no data at all, so a cleared chart and one without points look
    // alike here.
    static size_t longestLine(RobotSensorLineChartView& chart) {
        size_t longest = 0;
        if (const auto& data = chart.lineChart()->data())
            for (const SensorLineDataSet& set : data->dataSets) longest = std::max(longest, set.entries.size());
        return longest;
    }
    static ChartRange visibleX(RobotSensorLineChartView& chart) { return chart.lineChart()->chartViewport().visibleX(); }
    // Gives 0 if there is no latest value or it is of another type, which matches none of the
    // recording times compared below.
    static double latestTimeStamp(const RobotSensorLineChartView& chart) {
        const auto sample = std::dynamic_pointer_cast<const RobotSensorData>(chart.latestChartValue());
        return sample ? sample->timeStamp : 0;
    }
};

TEST_F(LineChartTest, LiveLinesKeepAWindowOfTheStartingSpan) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart(3000);
    show(chart);
    chart->resumeLiveStreaming();
    size_t longest = 0;
    for (int i = 0; i < 80; ++i) {
        savePacket(i);
        nextFrame();
        // The maximum over all frames is kept, since a line that grew too long for a moment and
        // was trimmed later would pass a check made at the end.
        longest = std::max(longest, longestLine(*chart));
    }
    // A span of 3000 ms holds 30 steps of 100 ms, thus 31 samples, and one more is kept.
    EXPECT_EQ(longest, 32u);
    const auto& first = chart->lineChart()->data()->dataSets[0].entries;
    // The last of 80 samples has index 79 and lies at 79 * 100 = 7900, so the visible part runs
    // from 4900 to 7900.
    EXPECT_EQ(first.back().x, 7900) << "the newest sample is the last point";
    EXPECT_EQ(visibleX(*chart).max, 7900) << "scrolled to the newest sample";
    EXPECT_DOUBLE_EQ(visibleX(*chart).span(), 3000);
    EXPECT_EQ(latestTimeStamp(*chart), recordingStart + 7900);
    queue.advance(RobotChartView::refreshInterval);
    screenshot(*window, "line-chart-live");
}

TEST_F(LineChartTest, AChangeOfManySamplesAddsOnlyAWindowOfThem) {
    startSensors();
    // Saved before the chart exists, so the resume finds it in the store and the chart starts with
    // one point.
    savePacket(0);
    RobotSensorLineChartView* chart = liveChart(3000);
    show(chart);
    chart->resumeLiveStreaming();
    ASSERT_EQ(longestLine(*chart), 1u) << "the sample already stored";

    SensorSamples inserted;
    for (int i = 1; i <= 50; ++i)
        inserted.push_back(RobotSensorDataContainer(packet(i), recordingStart + i * 100).velocityData);
    // Published directly and not saved, so that all 50 samples arrive as one change.
    SensorStoreChanges::shared().publish({{&velocity(), inserted}});
    EXPECT_EQ(longestLine(*chart), 1u) << "taken at the next frame";
    nextFrame();
    EXPECT_EQ(longestLine(*chart), 32u);
    // The point already there plus 31 new ones make 32. They are taken from the front of the
    // change, so the newest of the 50, at 5000, is not among them.
    EXPECT_EQ(chart->lineChart()->data()->dataSets[0].entries.back().x, 3100) << "the 31st of the 50";
}

TEST_F(LineChartTest, FollowsTheStoreOnlyWhileStreaming) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart();
    show(chart);
    chart->resumeLiveStreaming();
    for (int i = 0; i < 5; ++i) savePacket(i);
    nextFrame();
    EXPECT_TRUE(chart->isFollowingStore());
    const size_t followed = longestLine(*chart);

    chart->pauseLiveStreaming();
    EXPECT_FALSE(chart->isFollowingStore());
    // Nobody listens while paused; the sample stays in the store and is missing from the chart.
    savePacket(5);
    nextFrame();
    EXPECT_EQ(longestLine(*chart), followed);

    // Cleared, it shows nothing and reports no value; it still follows the store, and the next
    // samples start a new chart, which keeps the data sets the legend hides.
    chart->resumeLiveStreaming();
    EXPECT_EQ(latestTimeStamp(*chart), recordingStart + 500) << "stored while paused, found at the resume";
    // Hides the second data set, a choice that has to outlive the clear below.
    chart->legendView()->legendToggles()[1]->click();
    chart->clearData();
    // Clearing leaves no data object, which differs from one with empty lines.
    EXPECT_FALSE(chart->lineChart()->data().has_value());
    EXPECT_EQ(chart->latestChartValue(), nullptr);
    savePacket(6);
    savePacket(7);
    nextFrame();
    ASSERT_TRUE(chart->lineChart()->data().has_value());
    EXPECT_FALSE(chart->lineChart()->data()->dataSets[1].visible);
    EXPECT_TRUE(chart->lineChart()->data()->dataSets[2].visible);
    // Drawing has begun again, yet the value stays withheld until streaming is resumed.
    EXPECT_EQ(chart->latestChartValue(), nullptr);
    chart->resumeLiveStreaming();
    EXPECT_EQ(latestTimeStamp(*chart), recordingStart + 700);
}

// The library lays its axis out anew at every change of range: a live chart scrolling at every
// frame draws its time axis itself and leaves the library's still, in the same look.
TEST_F(LineChartTest, ALiveChartScrollsItsOwnTimeAxisAndLeavesTheLibrarysStill) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart(3000);
    show(chart);
    chart->resumeLiveStreaming();
    LineChartSurface* surface = chart->lineChart();
    // Read before the first frame, because the library's labels turn transparent once the chart
    // draws its own.
    const QColor text = surface->xAxis()->labelsColor();
    for (int i = 0; i < 40; ++i) {
        savePacket(i);
        nextFrame();
    }
    LiveTimeAxis* axis = surface->liveTimeAxis();
    ASSERT_TRUE(axis);
    const ChartRange still{surface->xAxis()->min(), surface->xAxis()->max()};
    // The library's axis counts in seconds and rests at 0 to 3, the starting span, wherever the
    // samples have scrolled to.
    EXPECT_EQ(still.min, 0);
    EXPECT_DOUBLE_EQ(still.max, 3);
    EXPECT_EQ(axis->look().text, text);
    EXPECT_EQ(surface->xAxis()->labelsColor(), QColor(Qt::transparent)) << "drawn once, by the chart";

    // Joins the texts in the order the axis keeps them; each label is a pair of position and text.
    const auto labelsNow = [axis] {
        QStringList texts;
        for (const auto& label : axis->labels()) texts.append(label.second);
        return texts.join(u' ');
    };
    EXPECT_EQ(labelsNow(), QStringLiteral("1.0 2.0 3.0")) << "0.9 s to 3.9 s";
    const auto at = [axis](const QString& text) {
        for (const auto& label : axis->labels())
            if (label.second == text) return label.first;
        // A label that is not on the axis gives -1, which lies left of the plot and so fails the
        // position checks.
        return qreal(-1);
    };
    // The distance between two neighbouring labels gives the width of a second in pixels, whatever
    // the size of the window.
    const qreal oneSecond = at("2.0") - at("1.0");
    const qreal before = at("2.0");
    // Two samples move the right end from 3.9 s to 4.1 s, so a label slides left by 0.2 s, a fifth
    // of that distance.
    savePacket(40);
    savePacket(41);
    nextFrame();
    EXPECT_EQ(surface->xAxis()->min(), still.min);
    EXPECT_EQ(surface->xAxis()->max(), still.max);
    EXPECT_NEAR(at("2.0"), before - oneSecond / 5, 0.5) << "scrolled by 0.2 s";
    // Ends with sample 49 at 4.9 s. The mark for 1.0 has left the window and 4.0 has entered it.
    for (int i = 42; i < 50; ++i) savePacket(i);
    nextFrame();
    EXPECT_EQ(labelsNow(), QStringLiteral("2.0 3.0 4.0")) << "1.9 s to 4.9 s";
}

// A scrolling chart paints its whole plot at every frame: the library's grid, axis lines and
// ticks are kept as pictures then, and look as they do stroked.
TEST_F(LineChartTest, ALiveChartKeepsTheLibrarysLinesAsTheyLookStroked) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart(3000);
    show(chart);
    chart->resumeLiveStreaming();
    for (int i = 0; i < 40; ++i) {
        savePacket(i);
        nextFrame();
    }
    // Lets pending layout and paint events finish, so that the items found next are the ones on
    // display.
    QCoreApplication::processEvents();
    std::vector<QGraphicsItem*> lines;
    for (QGraphicsItem* item : chart->lineChart()->scene()->items())
        if (item->type() == QGraphicsLineItem::Type && item->isVisible()) lines.push_back(item);
    ASSERT_GT(lines.size(), 4u) << "the grid, the axis lines and ticks";
    // In this mode Qt paints an item once into a pixmap at device resolution and reuses it when
    // the item is drawn again.
    for (QGraphicsItem* line : lines) EXPECT_EQ(line->cacheMode(), QGraphicsItem::DeviceCoordinateCache);
    // The same chart is grabbed twice, with and without the cached pictures. Nothing else changes
    // in between, so a difference must come from the cache.
    const QImage kept = chart->grab().toImage();
    for (QGraphicsItem* line : lines) line->setCacheMode(QGraphicsItem::NoCache);
    const QImage stroked = chart->grab().toImage();
    ASSERT_EQ(kept.size(), stroked.size());
    int largest = 0;
    for (int y = 0; y < kept.height(); ++y) {
        for (int x = 0; x < kept.width(); ++x) {
            const QRgb a = kept.pixel(x, y);
            const QRgb b = stroked.pixel(x, y);
            // Keeps the worst difference in a single colour channel. An average would hide one
            // misplaced line among thousands of equal pixels.
            largest = std::max({largest, std::abs(qRed(a) - qRed(b)), std::abs(qGreen(a) - qGreen(b)), std::abs(qBlue(a) - qBlue(b))});
        }
    }
    // One step of 255 is allowed for rounding when a cached picture is blended.
    EXPECT_LE(largest, 1);
}

TEST_F(LineChartTest, AQueryMadeBeforeTheFrameDoesNotCountItsSamplesTwice) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart();
    show(chart);
    chart->resumeLiveStreaming();
    savePacket(0);
    savePacket(1);
    // Asking for the latest value runs the query at once, while the same two samples are still
    // waiting for the frame.
    EXPECT_EQ(latestTimeStamp(*chart), recordingStart + 100) << "the run queried afresh holds both";
    savePacket(2);
    nextFrame();
    // Adding the waiting samples on top of the queried ones would give 5 results instead of 3.
    EXPECT_EQ(chart->results().size(), 3u);
    EXPECT_EQ(latestTimeStamp(*chart), recordingStart + 200);
}

TEST_F(LineChartTest, SamplesWaitingForTheFrameGoWithAClear) {
    startSensors();
    RobotSensorLineChartView* chart = liveChart();
    show(chart);
    chart->resumeLiveStreaming();
    savePacket(0);
    savePacket(1);
    nextFrame();
    ASSERT_TRUE(chart->lineChart()->data().has_value());
    // This sample is still waiting when the chart is cleared. If the clear left it there, the next
    // frame would bring back a chart with one stale point.
    savePacket(2);
    chart->clearData();
    nextFrame();
    EXPECT_FALSE(chart->lineChart()->data().has_value());
}

TEST_F(LineChartTest, OpensARecordedRunAtTheStartingSpan) {
    // 601 samples at 100 ms end at exactly 60000 ms.
    const qint64 longRun = recordRunOf(601);
    std::unique_ptr<RobotSensorLineChartView> chart(recordedChart(longRun, 10000, true));
    const ChartViewport& viewport = chart->lineChart()->chartViewport();
    EXPECT_EQ(viewport.visibleX().min, 0);
    EXPECT_NEAR(viewport.visibleX().max, 10000, 1) << "about the first 10 s of the minute";
    // Zooming out stops at the whole run of a minute, zooming in at half a second.
    EXPECT_EQ(viewport.visibleXRangeMaximum(), 60000);
    EXPECT_EQ(viewport.visibleXRangeMinimum(), 500);
    // The viewport works in milliseconds and the axis in seconds, so 10000 is shown as 10.
    EXPECT_EQ(chart->lineChart()->xAxis()->max(), viewport.visibleX().max / 1000) << "labelled in seconds";

    const qint64 shortRun = recordRunOf(20);
    // Destroys the first chart and with it the viewport referred to above, so the new chart's
    // viewport is fetched again.
    chart.reset(recordedChart(shortRun, 10000, true));
    // 20 samples end at 1900 ms, less than the 10 s asked for, and the view is not stretched past
    // the data.
    EXPECT_EQ(chart->lineChart()->chartViewport().visibleX(), (ChartRange{0, 1900})) << "shown whole";
}

TEST_F(LineChartTest, ZoomsValuesNoCloserThanHalfTheLargest) {
    startSensors();
    // Yaw runs from 0 to 4, pitch is -2 and roll is 1, so the largest value is 4 and half of it is
    // 2.
    for (int i = 0; i < 30; ++i) save(Packet().attitude(-2, 1, i % 5).locator(0, 0), recordingStart + i * 100);
    RobotSensorData::resetRunIndex();
    std::unique_ptr<RobotSensorLineChartView> chart(
        recordedChart(RobotSensorData::lastRun(), 3000, true, RobotAttitudeData::dataClass()));
    ChartViewport& viewport = chart->lineChart()->chartViewport();
    EXPECT_EQ(viewport.visibleYRangeMinimum(), 2);
    // Asks for a hundredfold zoom of the values alone. The viewport must stop at a span of 2.
    viewport.zoom(1, 100, 0, 0);
    EXPECT_DOUBLE_EQ(viewport.visibleY().span(), 2);
}

TEST_F(LineChartTest, LabelsTimeInSecondsInTheUsersNumbers) {
    const LineChartAxisFormatter formatter;
    EXPECT_EQ(formatter.stringForValue(1500), QStringLiteral("1.5"));
    // The German locale writes a decimal comma, so the number has to be formatted by the locale
    // and not by a fixed pattern.
    EXPECT_EQ(formatter.stringForValue(1500, 0, QLocale(QLocale::German, QLocale::Germany)), QStringLiteral("1,5"));
    EXPECT_EQ(formatter.stringForValue(0), QStringLiteral("0.0"));

    const qint64 run = recordRunOf(30);
    std::unique_ptr<RobotSensorLineChartView> chart(recordedChart(run, 3000));
    QValueAxis* x = chart->lineChart()->xAxis();
    EXPECT_EQ(x->labelFormat(), QStringLiteral("%.1f"));
    EXPECT_TRUE(chart->lineChart()->chart()->localizeNumbers());
}

// The time axis's labels as drawn, left to right, one space apart.
QString timeLabels(LineChartSurface& chart) {
    // Labels get their place when the posted layout events run; read earlier, they would still be
    // where they were before.
    QCoreApplication::processEvents();
    const double plotBottom = chart.chart()->plotArea().bottom();
    std::vector<std::pair<double, QString>> labels;
    for (QGraphicsItem* item : chart.scene()->items()) {
        const auto* text = dynamic_cast<QGraphicsTextItem*>(item);
        if (!text || !text->isVisible() || text->toPlainText().isEmpty()) continue;
        const QRectF box = text->sceneBoundingRect();
        // Labels of the value axis stand beside the plot, so requiring the top to be at or below
        // its bottom edge leaves the time labels. One pixel of slack allows for rounding.
        if (box.top() >= plotBottom - 1) labels.emplace_back(box.center().x(), text->toPlainText());
    }
    // The scene lists its items by stacking order, so they are sorted by their horizontal centre.
    std::sort(labels.begin(), labels.end());
    QStringList texts;
    for (const auto& label : labels) texts.append(label.second);
    return texts.join(u' ');
}

TEST_F(LineChartTest, LabelsTimeAtRoundSecondsNoFinerThanATenth) {
    // Samples end at (packets - 1) * 100 ms: 30 reach 2.9 s and are labelled at whole seconds, 12
    // reach 1.1 s and need halves, 96 reach 9.5 s and take steps of two, and 3 reach 0.2 s and
    // take tenths.
    struct Case {
        int packets;
        double range;
        QLocale locale;
        const char* labels;
    };
    const QLocale english(QLocale::English, QLocale::UnitedStates);
    const std::vector<Case> table{
        {30, 3000, english, "0.0 1.0 2.0"},
        {12, 3000, english, "0.0 0.5 1.0"},
        {96, 10000, english, "0.0 2.0 4.0 6.0 8.0"},
        {3, 3000, english, "0.0 0.1 0.2"},
        {12, 3000, QLocale(QLocale::German, QLocale::Germany), "0,0 0,5 1,0"},
    };
    for (const Case& c : table) {
        // The default locale is set before the chart is made, so that its labels are built with it
        // from the start.
        QLocale::setDefault(c.locale);
        RobotSensorLineChartView* chart = recordedChart(recordRunOf(c.packets), c.range);
        show(chart);
        EXPECT_EQ(timeLabels(*chart->lineChart()), QString::fromUtf8(c.labels)) << c.packets << " samples";
    }

    // Scrolled, the labels stay on round seconds.
    QLocale::setDefault(english);
    RobotSensorLineChartView* chart = recordedChart(recordRunOf(60), 3000);
    show(chart);
    // Moves the visible part from 0 to 3 s to 1.25 to 4.25 s. Labels tied to the left edge would
    // read 1.25, 2.25 and so on.
    chart->lineChart()->chartViewport().translate(1250, 0);
    // Carries the moved viewport over to the drawn axis, so it comes before the labels are read.
    chart->lineChart()->applyViewport();
    EXPECT_EQ(timeLabels(*chart->lineChart()), QStringLiteral("2.0 3.0 4.0"));
}

TEST_F(LineChartTest, StylesEachModeAsItsConfigurationSays) {
    const qint64 run = recordRunOf(30);
    const QColor text = TrovColor::filterCellTitleColor()->toQColor();
    std::unique_ptr<RobotSensorLineChartView> recorded(recordedChart(run, 3000));
    LineChartSurface* chart = recorded->lineChart();
    EXPECT_EQ(chart->xAxis()->labelsFont().pointSizeF(), 11);
    EXPECT_EQ(chart->xAxis()->labelsColor(), text);
    EXPECT_EQ(chart->xAxis()->linePen().widthF(), 1.0);
    EXPECT_EQ(chart->xAxis()->gridLinePen().widthF(), 0.5);
    EXPECT_EQ(chart->leftAxis()->gridLinePen().color(), TrovColor::quevGray().toQColor());
    EXPECT_TRUE(chart->isAxisEnabled(chart->leftAxis()));
    EXPECT_FALSE(chart->isAxisEnabled(chart->rightAxis()));
    EXPECT_FALSE(chart->lines()[0]->pointsVisible());
    EXPECT_EQ(chart->lines()[0]->pen().widthF(), 2);
    EXPECT_TRUE(chart->noDataText().isEmpty());

    startSensors();
    std::unique_ptr<RobotSensorLineChartView> live(liveChart());
    // The pointer moves on to the live chart. Its time axis has no grid and a line half as thick
    // as the recorded one's.
    chart = live->lineChart();
    EXPECT_FALSE(chart->xAxis()->isGridLineVisible());
    EXPECT_EQ(chart->xAxis()->linePen().widthF(), 0.5);
    EXPECT_FALSE(chart->leftAxis()->isLineVisible());
}

TEST_F(LineChartTest, PutsTheMainValueAxisOnTheRightRightToLeft) {
    const qint64 run = recordRunOf(30);
    auto* chart = new RobotSensorLineChartView;
    // The direction is set before the data, because configuring picks which of the two value axes
    // is the main one.
    chart->setLayoutDirection(Qt::RightToLeft);
    chart->setIsFullScreen(true);
    chart->configureWithChartableData(&velocity(), false, run, 3000, QStringLiteral("Velocity (cm/s)"));
    QWidget& shown = show(chart);
    LineChartSurface* surface = chart->lineChart();
    // Right to left, lines are measured against the right axis, and the left one is switched off
    // so that values are not labelled twice.
    EXPECT_EQ(LineChartConfiguration::mainYAxisForLineChart(*surface), surface->rightAxis());
    EXPECT_TRUE(surface->isAxisEnabled(surface->rightAxis()));
    EXPECT_FALSE(surface->isAxisEnabled(surface->leftAxis()));
    screenshot(shown, "line-chart-right-to-left");
}

TEST_F(LineChartTest, LetsTheUserInOnlyInFullScreen) {
    const qint64 run = recordRunOf(30);
    struct Case {
        const char* name;
        bool live;
        bool fullScreen;
        ChartInteractions expected;
    };
    // Builds the expected set of switches for a row. Scaling has no argument of its own and
    // follows drag on both axes, and highlighting by drag is off in each row.
    auto switches = [](bool user, bool drag, bool pinch, bool doubleTap, bool highlight) {
        ChartInteractions interactions;
        interactions.userInteractionEnabled = user;
        interactions.dragEnabled = drag;
        interactions.setScaleEnabled(drag);
        interactions.pinchZoomEnabled = pinch;
        interactions.doubleTapToZoomEnabled = doubleTap;
        interactions.highlightPerTapEnabled = highlight;
        interactions.highlightPerDragEnabled = false;
        return interactions;
    };
    const std::vector<Case> cases = {
        {"recorded", false, false, switches(true, false, false, false, false)},
        {"recorded in full screen", false, true, switches(true, true, true, true, true)},
        {"live", true, false, switches(false, false, false, true, false)},
        {"live in full screen", true, true, switches(true, true, false, true, false)},
    };
    for (const Case& expected : cases) {
        SCOPED_TRACE(expected.name);
        RobotSensorLineChartView chart;
        chart.setIsFullScreen(expected.fullScreen);
        // The live rows use the recorded run too; the switches depend on the mode, so no running
        // recording is needed.
        chart.configureWithChartableData(&velocity(), expected.live, run, 3000, QString());
        const ChartInteractions& actual = chart.lineChart()->interactions();
        // Compared one by one, so that a failure names the switch that differs.
        EXPECT_EQ(actual.userInteractionEnabled, expected.expected.userInteractionEnabled);
        EXPECT_EQ(actual.dragEnabled, expected.expected.dragEnabled);
        EXPECT_EQ(actual.scaleXEnabled, expected.expected.scaleXEnabled);
        EXPECT_EQ(actual.scaleYEnabled, expected.expected.scaleYEnabled);
        EXPECT_EQ(actual.pinchZoomEnabled, expected.expected.pinchZoomEnabled);
        EXPECT_EQ(actual.doubleTapToZoomEnabled, expected.expected.doubleTapToZoomEnabled);
        EXPECT_EQ(actual.highlightPerTapEnabled, expected.expected.highlightPerTapEnabled);
        EXPECT_EQ(actual.highlightPerDragEnabled, expected.expected.highlightPerDragEnabled);
    }
}

TEST_F(LineChartTest, ZoomsWithTheWheelInFullScreen) {
    // 200 samples span 19.9 s, so the chart opens at 10 s of them and has room to zoom both ways.
    const qint64 run = recordRunOf(200);
    auto* chart = recordedChart(run, 10000, true);
    QWidget& shown = show(chart, {1024, 600});
    QWidget* surface = chart->lineChart()->viewport();
    const QPointF at = QRectF(surface->rect()).center();
    // Qt counts 120 for one notch of a common wheel, so 480 means four notches. Together they
    // halve the span from 10000 to 5000.
    QWheelEvent wheel(at, surface->mapToGlobal(at), QPoint(), QPoint(0, 480), Qt::NoButton, Qt::NoModifier,
                      Qt::NoScrollPhase, false);
    QCoreApplication::sendEvent(surface, &wheel);
    EXPECT_NEAR(visibleX(*chart).span(), 5000, 1);
    screenshot(shown, "line-chart-full-screen-zoomed");
}

TEST_F(LineChartTest, ShowsAnEmptyRunAsAnEmptyChartWithoutText) {
    recordRunOf(30);
    // A run number well past the last stored one has no samples, while the store itself is not
    // empty.
    auto* chart = recordedChart(RobotSensorData::lastRun() + 5, 3000);
    QWidget& shown = show(chart);
    LineChartSurface* surface = chart->lineChart();
    // With nothing to show, both axes are hidden as well, which leaves the plot blank.
    EXPECT_FALSE(surface->hasVisibleEntries());
    EXPECT_FALSE(surface->xAxis()->isVisible());
    EXPECT_FALSE(surface->leftAxis()->isVisible());
    const QImage image = screenshot(shown, "line-chart-empty-run");
    const QRect plot = chart->viewToEmbed()->geometry();
    // A point just inside the corner supplies the background colour, so the test does not depend
    // on the window's palette.
    const QColor background = pixel(image, plot.topLeft() + QPoint(2, 2));
    // Looks at every seventh pixel, which is close enough to meet the strokes of a message. ASSERT
    // stops at the first hit instead of reporting hundreds.
    for (int y = plot.top() + 2; y < plot.bottom() - 2; y += 7)
        for (int x = plot.left() + 2; x < plot.right() - 2; x += 7) ASSERT_EQ(pixel(image, {x, y}), background);
}

}  // namespace
}  // namespace kuldar::test
