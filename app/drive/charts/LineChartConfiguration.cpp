/*
 * Styles a line chart's x axis and one y axis, then switches the other y axis off along with the
 * description and the tap and drag highlights. Which y axis is the main one depends on the chart's
 * layout direction at the time of the call, so a chart whose direction changes later has to be
 * styled again.
 */
#include "app/drive/charts/LineChartConfiguration.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/charts/LineChartSurface.h"
#include "app/ui/kit/base/TrovColor.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QValueAxis>

namespace kuldar {

namespace {

constexpr double labelSize = 11;

QPen pen(const QColor& color, double width) {
    QPen line(color);
    line.setWidthF(width);
    return line;
}

void styleLabels(QValueAxis* axis) {
    axis->setLabelsFont(TrovFont::regularTrovFontOfSize(labelSize));
    axis->setLabelsColor(ChartColors::textColor());
}

}  // namespace

void LineChartConfiguration::styleLineChart(LineChartSurface& chart) {
    const QColor text = ChartColors::textColor();
    QValueAxis* x = chart.xAxis();
    styleLabels(x);
    x->setLinePen(pen(text, 1.0));
    // Starts from the axis's own pen, so only the width changes and its colour and dash style
    // stay.
    QPen grid = x->gridLinePen();
    grid.setWidthF(0.5);
    x->setGridLinePen(grid);

    QValueAxis* y = mainYAxisForLineChart(chart);
    styleLabels(y);
    chart.setZeroLine(true, pen(text, 0.5));
    y->setGridLinePen(pen(TrovColor::quevGray().toQColor(), 0.5));
    y->setLinePen(pen(text, 1.0));
    chart.setAxisEnabled(y, true);
    chart.setAxisEnabled(secondaryYAxisForLineChart(chart), false);

    chart.setNoDataText(QString());
    chart.setDescriptionEnabled(false);
    chart.interactions().highlightPerTapEnabled = false;
    chart.interactions().highlightPerDragEnabled = false;
}

QValueAxis* LineChartConfiguration::mainYAxisForLineChart(const LineChartSurface& chart) {
    return chart.layoutDirection() == Qt::RightToLeft ? chart.rightAxis() : chart.leftAxis();
}

// Mirrors the choice of the main axis; the two conditions must change together, or styling would
// disable the axis it just enabled.
QValueAxis* LineChartConfiguration::secondaryYAxisForLineChart(const LineChartSurface& chart) {
    return chart.layoutDirection() == Qt::RightToLeft ? chart.leftAxis() : chart.rightAxis();
}

}  // namespace kuldar
