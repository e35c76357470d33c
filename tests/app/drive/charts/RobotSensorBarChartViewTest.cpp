/*
 * Checks the bar chart for recorded runs: how many bars it draws, how its axes look, what its
 * legend offers and which gestures it accepts. A run is saved first, then a chart is configured
 * for it, and the tests read the Qt Charts objects behind the surface. The legend acts back on the
 * bars, so a click on a toggle is followed through to the series.
 */
#include "tests/app/drive/charts/ChartTestSupport.h"

#include "app/drive/charts/BarChartSurface.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/ui/kit/views/SolidButton.h"
#include "app/drive/charts/RobotSensorBarChartView.h"
#include "app/drive/sensors/RobotVelocityData.h"
#include "app/ui/kit/base/TrovColor.h"
#include "tests/support/Screenshot.h"

#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QLabel>
#include <QValueAxis>

namespace kuldar::test {
namespace {

using BarChartTest = ChartTest;

// Returns a bare pointer. One test passes it to show(), the other keeps it in a unique_ptr because
// it needs no window.
RobotSensorBarChartView* barChart(qint64 run, bool fullScreen) {
    auto* chart = new RobotSensorBarChartView;
    chart->setIsFullScreen(fullScreen);
    chart->configureWithChartableData(&RobotVelocityData::dataClass(), false, run, 3000, QStringLiteral("Velocity (cm/s)"));
    return chart;
}

TEST_F(BarChartTest, DrawsARecordedRunAsBarsFromZero) {
    // Speeds from -30 to 40 cm/s.
    startSensors();
    // The first speed runs from -30 to 80 and the second from -12 to 32, so the run holds values
    // on both sides of zero.
    for (int i = 0; i < 12; ++i) save(Packet().velocity(10.0 * (i - 3), 4.0 * i - 12).locator(0, 0), recordingStart + i * 500);
    // The index is reset before lastRun() is asked for the number of the run just saved.
    RobotSensorData::resetRunIndex();
    const qint64 run = RobotSensorData::lastRun();
    auto* chart = barChart(run, false);
    QWidget& shown = show(chart);
    BarChartSurface* bars = chart->barChartView();
    EXPECT_EQ(bars->bars()->count(), 3) << "one bar a shown data set";
    // Each set holds one value for each of the 12 samples.
    EXPECT_EQ(bars->bars()->barSets()[0]->count(), 12);
    EXPECT_EQ(bars->bars()->barSets()[1]->color(), TrovColor::quevGreen().toQColor());
    EXPECT_EQ(bars->rightAxis()->min(), 0) << "the values go below 0, the axis does not";
    EXPECT_TRUE(bars->rightAxis()->isVisible());
    EXPECT_FALSE(bars->leftAxis()->isVisible());
    EXPECT_FALSE(bars->xAxis()->labelsVisible());
    EXPECT_EQ(bars->rightAxis()->labelsColor(), TrovColor::quevBlack().toQColor());
    EXPECT_EQ(bars->rightAxis()->gridLinePen().color(), TrovColor::quevGray().toQColor());
    EXPECT_NE(chart->xAxisLabel(), nullptr);
    EXPECT_EQ(chart->yAxisLabel(), nullptr);
    EXPECT_FALSE(bars->isDescriptionEnabled());

    // The legend toggles bars and never shows values.
    ChartLegendView* legend = chart->legendView();
    ASSERT_NE(legend, nullptr);
    // The labels exist but stay hidden, since a recorded chart has no current value to print.
    for (int i = 0; i < 3; ++i) EXPECT_TRUE(legend->instantaneousLabels()[size_t(i)]->isHidden());
    legend->legendToggles()[0]->click();
    // Switching a data set off takes its bar set out of the series, which lowers the count from 3
    // to 2.
    EXPECT_EQ(bars->bars()->count(), 2);
    screenshot(shown, "bar-chart");
}

TEST_F(BarChartTest, NeverPinchZoomsAndStaysStillOutsideFullScreen) {
    const qint64 run = recordRunOf(12, 500);
    for (const bool fullScreen : {false, true}) {
        SCOPED_TRACE(fullScreen ? "full screen" : "on the recorded screen");
        std::unique_ptr<RobotSensorBarChartView> chart(barChart(run, fullScreen));
        const ChartInteractions& interactions = chart->barChartView()->interactions();
        EXPECT_FALSE(interactions.pinchZoomEnabled);
        // Dragging and scaling follow the mode together, while pinching and tap highlights stay
        // off in both.
        EXPECT_EQ(interactions.dragEnabled, fullScreen);
        EXPECT_EQ(interactions.scaleXEnabled, fullScreen);
        EXPECT_EQ(interactions.scaleYEnabled, fullScreen);
        EXPECT_FALSE(interactions.highlightPerTapEnabled);
    }
}

}  // namespace
}  // namespace kuldar::test
