/*
 * Shows one recorded run as a bar chart with a legend that switches data sets on and off. The
 * chart surface and the legend are each made on first request and then reused. Configuring passes
 * the settings to the base class, loads the run's data into the surface and then applies the
 * legend's choices to it; a later tap on a legend entry goes through toggleDataSet.
 */
#include "app/drive/charts/RobotSensorBarChartView.h"

#include "app/drive/charts/BarChartSurface.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QValueAxis>

namespace kuldar {

namespace {

void styleAxis(QValueAxis* axis) {
    const QColor black = TrovColor::quevBlack().toQColor();
    axis->setLabelsFont(TrovFont::regularTrovFontOfSize(11));
    axis->setLabelsColor(black);
    axis->setLinePen(QPen(black));
}

// Adds a thin visible grid to the common axis style; the x axis takes the common style alone and
// has its grid switched off.
void styleValueAxis(QValueAxis* axis) {
    styleAxis(axis);
    QPen grid(TrovColor::quevGray().toQColor());
    grid.setWidthF(0.5);
    axis->setGridLinePen(grid);
    axis->setGridLineVisible(true);
}

}  // namespace

RobotSensorBarChartView::RobotSensorBarChartView(QWidget* parent) : RobotChartView(parent) {}

RobotSensorBarChartView::~RobotSensorBarChartView() = default;

ChartLegendView* RobotSensorBarChartView::legendView() const { return legendView_; }

BarChartSurface* RobotSensorBarChartView::barChartView() {
    // The pointer turns null if the surface is deleted, and the next call then builds and styles a
    // new one, which has no run data until the chart is configured again.
    if (barChartView_) return barChartView_;
    barChartView_ = new BarChartSurface(this);
    BarChartSurface* chart = barChartView_;
    styleAxis(chart->xAxis());
    chart->xAxis()->setLabelsVisible(false);
    chart->xAxis()->setGridLineVisible(false);
    styleValueAxis(chart->leftAxis());
    styleValueAxis(chart->rightAxis());
    // The left axis is styled like the right one but switched off, so values are read against the
    // right axis.
    chart->setAxisEnabled(chart->leftAxis(), false);
    chart->setDescriptionText(QString());
    ChartInteractions& interactions = chart->interactions();
    interactions.highlightPerTapEnabled = false;
    interactions.highlightPerDragEnabled = false;
    interactions.pinchZoomEnabled = false;
    return chart;
}

SensorChartSurface* RobotSensorBarChartView::chartView() { return barChartView(); }
QWidget* RobotSensorBarChartView::viewToEmbed() { return barChartView(); }

void RobotSensorBarChartView::configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData,
                                                         qint64 runIndex, double preferredStartingXRange,
                                                         const QString& chartTitle) {
    RobotChartView::configureWithChartableData(chartableData, isLiveData, runIndex, preferredStartingXRange, chartTitle);
    BarChartSurface* chart = barChartView();
    lockChartOutsideFullScreen();
    // Without a kind no data is set, and whatever the surface held before stays.
    if (chartableData) chart->setData(chartableData->chartDataForRun(runIndex));
    chart->notifyDataSetChanged();
    // Must follow setData, because the toggles act on the data sets the chart holds at that
    // moment.
    applyLegendToggles();
    chart->setDescriptionEnabled(false);
}

QWidget* RobotSensorBarChartView::liveStatView() {
    // The legend is made in its recorded form whatever the chart's mode, and reports taps back to
    // this view.
    if (!legendView_) legendView_ = makeLegend(this, false);
    return legendView_;
}

void RobotSensorBarChartView::legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) {
    // toggleDataSet takes a reference, so a null entry has to stop here.
    if (dataSet) toggleDataSet(*dataSet);
}

}  // namespace kuldar
