/*
 * Adapts the line chart view to drawing a path, with both axes in the same unit and a border round
 * the plot. styleForMode lays the shared look down and then changes parts of it for a live or a
 * recorded chart, while applyRanges keeps the border in step with whether the axes are drawn.
 */
#include "app/drive/charts/LocationChartSurface.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/charts/LineChartConfiguration.h"
#include "app/ui/kit/base/TrovColor.h"

#include <QValueAxis>

namespace kuldar {

namespace {

QPen pen(const QColor& color, double width) {
    QPen line(color);
    line.setWidthF(width);
    return line;
}

}  // namespace

// One data unit per label unit: x values reach the series undivided, where the default line chart
// divides milliseconds into seconds.
LocationChartSurface::LocationChartSurface(QWidget* parent) : LineChartSurface(1, parent) {
    chartViewport().setFixedRoom(axisRoom);
    // The plot's background carries its border only.
    chart()->setPlotAreaBackgroundBrush(Qt::NoBrush);
}

void LocationChartSurface::styleForMode(bool live) {
    // This has to come first: it sets the look that the lines below partly replace, such as the
    // second value axis it leaves out.
    LineChartConfiguration().styleLineChart(*this);
    const QColor text = ChartColors::textColor();
    const QColor gray = TrovColor::quevGray().toQColor();
    xAxis()->setGridLinePen(pen(gray, 0.5));
    setZeroLine(true, pen(text, live ? 0.5 : 1.0));
    // The other value axis is a plain line closing the plot.
    QValueAxis* other = LineChartConfiguration::secondaryYAxisForLineChart(*this);
    setAxisEnabled(other, true);
    other->setLabelsVisible(false);
    other->setLineVisible(true);
    other->setLinePen(pen(text, 1.0));
    other->setGridLineVisible(false);
    other->setGridLinePen(pen(gray, 0.5));
    chart()->setPlotAreaBackgroundPen(pen(text, live ? 0.5 : 1.0));
    chart()->setPlotAreaBackgroundVisible(true);
    interactions().userInteractionEnabled = !live;
}

// The base class asks this for the zero line too, so line, axes and border come and go together.
bool LocationChartSurface::drawsAxes() const { return data().has_value() && chartViewport().hasContent(); }

void LocationChartSurface::applyRanges() {
    LineChartSurface::applyRanges();
    // Set again, the border repaints the whole plot.
    if (chart()->isPlotAreaBackgroundVisible() != drawsAxes()) chart()->setPlotAreaBackgroundVisible(drawsAxes());
}

// Centimetres, labelled like the value axis.
void LocationChartSurface::showXRange(const ChartRange& range) { showValueRange(xAxis(), range); }

}  // namespace kuldar
