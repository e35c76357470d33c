/*
 * Thins the shared line chart look down for a live chart and ties the user's input to full screen.
 */
#include "app/drive/charts/LineChartLiveConfiguration.h"

#include "app/drive/charts/LineChartSurface.h"

#include <QValueAxis>

namespace kuldar {

namespace {

void setLineWidth(QValueAxis* axis, double width) {
    // The pen is a copy, so it has to be set back; its colour and style carry over.
    QPen line = axis->linePen();
    line.setWidthF(width);
    axis->setLinePen(line);
}

}  // namespace

void LineChartLiveConfiguration::styleLineChart(LineChartSurface& chart) {
    // The shared look goes on first, so that the settings below have the last word.
    LineChartConfiguration::styleLineChart(chart);
    setLineWidth(chart.xAxis(), 0.5);
    chart.xAxis()->setGridLineVisible(false);
    QValueAxis* y = mainYAxisForLineChart(chart);
    y->setLineVisible(false);
    setLineWidth(y, 0.5);
}

void LineChartLiveConfiguration::setChartInteractionsForFullScreen(bool fullScreen, LineChartSurface& chart) {
    chart.interactions().userInteractionEnabled = fullScreen;
}

}  // namespace kuldar
