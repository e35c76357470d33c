/*
 * Draws sensor samples as horizontal bar groups, so the viewport's x runs up the screen and its y
 * across it. The shown data sets become bar sets in one series, which shares a sample axis and two
 * value axes. The viewport holds the visible ranges; applyRanges copies them to the axes, and
 * valueAt goes the other way, from a point in the view to a sample position and value.
 */
#include "app/drive/charts/BarChartSurface.h"

#include <QBarSet>
#include <QHorizontalBarSeries>
#include <QValueAxis>

#include <algorithm>

namespace kuldar {

namespace {

// Samples with a bar: the longest shown data set.
size_t sampleCount(const std::optional<SensorLineChartData>& data) {
    size_t count = 0;
    if (!data) return count;
    for (const SensorLineDataSet& set : data->dataSets)
        if (set.visible) count = std::max(count, set.entries.size());
    return count;
}

}  // namespace

BarChartSurface::BarChartSurface(QWidget* parent)
    : SensorChartSurface(parent),
      xAxis_(addValueAxis(Qt::AlignLeft)),
      leftAxis_(addValueAxis(Qt::AlignTop)),
      rightAxis_(addValueAxis(Qt::AlignBottom)),
      bars_(new QHorizontalBarSeries) {
    // Ticks only at the ends of the unlabelled axis along the bars.
    xAxis_->setTickCount(2);
    // The series has to be in the chart before axes can be attached to it.
    chart()->addSeries(bars_);
    for (QValueAxis* axis : {xAxis_, leftAxis_, rightAxis_}) bars_->attachAxis(axis);
    // Bars start at 0: the value axis never begins below it.
    chartViewport().setYAxisMinimum(0);
    applyViewport();
}

std::optional<ChartRange> BarChartSurface::contentX() const {
    const size_t count = sampleCount(data());
    // Three samples sit at 0, 1 and 2 and give the range -0.5 to 2.5.
    if (count == 0) return std::nullopt;
    // Half a step beyond the first and last sample, so their whole bars show.
    return ChartRange{-0.5, double(count) - 0.5};
}

void BarChartSurface::syncSeries() {
    // Clearing also deletes the old bar sets, so no pointer to one may be kept across a sync.
    bars_->clear();
    if (!data()) return;
    const size_t count = sampleCount(data());
    for (const SensorLineDataSet& set : data()->dataSets) {
        if (!set.visible || set.entries.empty()) continue;
        auto* bar = new QBarSet(set.label);
        bar->setColor(set.color);
        bar->setBorderColor(set.color);
        // Shorter sets are filled up with 0, so every bar set has a value for each sample
        // position.
        for (size_t i = 0; i < count; ++i) bar->append(i < set.entries.size() ? set.entries[i].y : 0);
        bars_->append(bar);
    }
}

void BarChartSurface::applyRanges() {
    showAxes({xAxis_, leftAxis_, rightAxis_});
    // Without content there is no range to show, so the axes keep their last one.
    if (!chartViewport().hasContent()) return;
    const ChartRange x = chartViewport().visibleX();
    const ChartRange y = chartViewport().visibleY();
    xAxis_->setRange(x.min, x.max);
    for (QValueAxis* axis : {leftAxis_, rightAxis_}) showValueRange(axis, y);
}

QPointF BarChartSurface::valueAt(QPointF point) const {
    const QRectF plot = chart()->plotArea();
    // A plot without area would lead to a division by zero below.
    if (plot.width() <= 0 || plot.height() <= 0) return {};
    // The plot area is in the chart's coordinates, so the view's point goes through the scene to
    // get there.
    const QPointF at = chart()->mapFromScene(mapToScene(point.toPoint()));
    const ChartRange x = chartViewport().visibleX();
    const ChartRange y = chartViewport().visibleY();
    // Screen y grows downward, so the sample position is measured from the plot's bottom. With x
    // from -0.5 to 2.5 and a plot 300 high, a point 50 above the bottom is sample 0.
    return {x.min + (plot.bottom() - at.y()) / plot.height() * x.span(),
            y.min + (at.x() - plot.left()) / plot.width() * y.span()};
}

}  // namespace kuldar
