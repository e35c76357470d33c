#include "app/drive/charts/LineChartSurface.h"

#include "app/drive/charts/AxisTicks.h"
#include "app/drive/charts/LineChartAxisFormatter.h"

#include <QLineSeries>
#include <QValueAxis>

namespace kuldar {

LineChartSurface::LineChartSurface(QWidget* parent)
    : LineChartSurface(LineChartAxisFormatter::millisecondsPerUnit, parent) {}

LineChartSurface::LineChartSurface(double xPerLabelUnit, QWidget* parent)
    : SensorChartSurface(parent),
      xAxis_(addValueAxis(Qt::AlignBottom)),
      leftAxis_(addValueAxis(Qt::AlignLeft)),
      rightAxis_(addValueAxis(Qt::AlignRight)),
      zeroLine_(nullptr),
      xPerLabelUnit_(xPerLabelUnit) {
    // A fixed number of time labels, evenly spread over what is in view.
    xAxis_->setTickType(QValueAxis::TicksFixed);
    xAxis_->setTickCount(AxisTicks::defaultCount);
    xAxis_->setLabelFormat(QString::fromLatin1(LineChartAxisFormatter::labelFormat));
    // Drawn first, so the data's lines cross over it.
    zeroLine_ = addLine();
    zeroLine_->setVisible(false);
    applyViewport();
}

QLineSeries* LineChartSurface::addLine() {
    auto* line = new QLineSeries;
    chart()->addSeries(line);
    for (QValueAxis* axis : {xAxis_, leftAxis_, rightAxis_}) line->attachAxis(axis);
    return line;
}

void LineChartSurface::setZeroLine(bool enabled, const QPen& pen) {
    zeroLineEnabled_ = enabled;
    zeroLine_->setPen(pen);
    applyViewport();
}

void LineChartSurface::syncSeries() {
    const size_t count = data() ? data()->dataSets.size() : 0;
    while (lines_.size() < count) lines_.push_back(addLine());
    while (lines_.size() > count) {
        chart()->removeSeries(lines_.back());
        delete lines_.back();
        lines_.pop_back();
    }
    for (size_t i = 0; i < count; ++i) {
        const SensorLineDataSet& set = data()->dataSets[i];
        QLineSeries* line = lines_[i];
        QPen pen(set.color);
        pen.setWidthF(set.style.lineWidth);
        line->setPen(pen);
        line->setName(set.label);
        line->setPointsVisible(set.style.drawCircles);
        line->setPointLabelsVisible(set.style.drawValues);
        QList<QPointF> points;
        points.reserve(qsizetype(set.entries.size()));
        for (const SensorChartEntry& entry : set.entries) points.append({entry.x / xPerLabelUnit_, entry.y});
        line->replace(points);
        line->setVisible(set.visible);
    }
}

void LineChartSurface::applyRanges() {
    showAxes({xAxis_, leftAxis_, rightAxis_});
    zeroLine_->setVisible(drawsAxes() && zeroLineEnabled_);
    if (!chartViewport().hasContent()) return;
    const ChartRange x = chartViewport().visibleX();
    const ChartRange y = chartViewport().visibleY();
    xAxis_->setRange(x.min / xPerLabelUnit_, x.max / xPerLabelUnit_);
    for (QValueAxis* axis : {leftAxis_, rightAxis_}) showValueRange(axis, y);
    zeroLine_->replace(QList<QPointF>{{x.min / xPerLabelUnit_, 0}, {x.max / xPerLabelUnit_, 0}});
}

QPointF LineChartSurface::valueAt(QPointF point) const {
    const QRectF plot = chart()->plotArea();
    if (plot.width() <= 0 || plot.height() <= 0) return {};
    const QPointF at = chart()->mapFromScene(mapToScene(point.toPoint()));
    const ChartRange x = chartViewport().visibleX();
    const ChartRange y = chartViewport().visibleY();
    return {x.min + (at.x() - plot.left()) / plot.width() * x.span(),
            y.max - (at.y() - plot.top()) / plot.height() * y.span()};
}

}  // namespace kuldar
