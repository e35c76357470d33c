#include "app/drive/charts/LineChartSurface.h"

#include "app/drive/charts/KeptStrokeLayer.h"
#include "app/drive/charts/LineChartAxisFormatter.h"
#include "app/drive/charts/LiveTimeAxis.h"

#include <QGraphicsLineItem>
#include <QLineSeries>
#include <QValueAxis>

#include <algorithm>

namespace kuldar {

namespace {

// Steps between time labels: at most six labels in view.
constexpr int timeLabelSteps = 5;
// The finest time step labelled, in milliseconds.
constexpr double timeGranularity = 100;
// Decimals of a time label (LineChartAxisFormatter::labelFormat).
constexpr int timeLabelDecimals = 1;

}  // namespace

LineChartSurface::LineChartSurface(QWidget* parent)
    : LineChartSurface(LineChartAxisFormatter::millisecondsPerUnit, parent) {}

LineChartSurface::LineChartSurface(double xPerLabelUnit, QWidget* parent)
    : SensorChartSurface(parent),
      xAxis_(addValueAxis(Qt::AlignBottom)),
      leftAxis_(addValueAxis(Qt::AlignLeft)),
      rightAxis_(addValueAxis(Qt::AlignRight)),
      zeroLine_(nullptr),
      xPerLabelUnit_(xPerLabelUnit) {
    xAxis_->setLabelFormat(QString::fromLatin1(LineChartAxisFormatter::labelFormat));
    // Drawn first, so the data's lines cross over it.
    zeroLine_ = addLine();
    zeroLine_->setVisible(false);
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeKeptStrokes(); });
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

// A series is given new points only when they changed: the chart library re-strokes a series
// whole on every change, and a live chart changes at its ends only. A series whose data set went
// from before others (a live path losing its oldest segment) is removed rather than every later
// series taking its neighbour's points.
void LineChartSurface::syncSeries() {
    if (keptStrokes_) return keepStrokes();
    const size_t count = data() ? data()->dataSets.size() : 0;
    size_t line = 0;
    for (size_t i = 0; i < count; ++i, ++line) {
        const SensorLineDataSet& set = data()->dataSets[i];
        const QList<QPointF> points = pointsOf(set);
        if (line < lines_.size() && lines_[line]->points() != points) {
            const auto same = std::find_if(lines_.begin() + qsizetype(line) + 1, lines_.end(),
                                           [&points](const QLineSeries* later) { return later->points() == points; });
            for (auto gone = same == lines_.end() ? 0 : same - lines_.begin() - qsizetype(line); gone > 0; --gone)
                removeLine(line);
        }
        if (line == lines_.size()) lines_.push_back(takeLine());
        drawDataSet(*lines_[line], set, points);
    }
    while (lines_.size() > count) removeLine(lines_.size() - 1);
}

void LineChartSurface::setKeepsStrokes(bool keep) {
    if (keep == (keptStrokes_ != nullptr)) return;
    if (keep) {
        keptStrokes_ = new KeptStrokeLayer(chart());
    } else {
        delete keptStrokes_;
        keptStrokes_ = nullptr;
        dropLiveTimeAxis();
    }
    syncSeries();
    applyViewport();
}

// The series give way: the shown data sets go to the layer, the hidden ones nowhere.
void LineChartSurface::keepStrokes() {
    while (!lines_.empty()) removeLine(lines_.size() - 1);
    std::vector<KeptStrokeLayer::Line> shown;
    const size_t count = data() ? data()->dataSets.size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const SensorLineDataSet& set = data()->dataSets[i];
        if (!set.visible || set.entries.empty()) continue;
        KeptStrokeLayer::Line line{penOf(set), {}};
        line.values.reserve(set.entries.size());
        for (const SensorChartEntry& entry : set.entries) line.values.emplace_back(entry.x / xPerLabelUnit_, entry.y);
        shown.push_back(std::move(line));
    }
    keptStrokes_->setLines(shown);
}

// Where the axes are now: a range the chart library left as it was (an unseen change) is the
// one drawn.
void LineChartSurface::placeKeptStrokes() {
    if (!keptStrokes_) return;
    const ChartRange x = timeAxis_ ? liveX_ : ChartRange{xAxis_->min(), xAxis_->max()};
    keptStrokes_->setPlot(chart()->plotArea(), x, {leftAxis_->min(), leftAxis_->max()});
    if (timeAxis_) timeAxis_->setScale(chart()->plotArea(), liveX_, liveInterval_, timeLabelDecimals);
    keepLibraryLines();
}

// A live line chart's plot is painted again at every frame as it scrolls: the chart library's
// own lines (grid, axis lines and ticks), which stay still, are kept as pictures rather than
// stroked antialiased at every paint. The library makes new ones as ticks come and go.
void LineChartSurface::keepLibraryLines() {
    if (!keptStrokes_) return;
    const auto keep = [](QGraphicsItem* item, const auto& keepChildren) -> void {
        if (item->type() == QGraphicsLineItem::Type && item->cacheMode() == QGraphicsItem::NoCache)
            item->setCacheMode(QGraphicsItem::DeviceCoordinateCache);
        for (QGraphicsItem* child : item->childItems()) keepChildren(child, keepChildren);
    };
    keep(chart(), keep);
}

// Adding, removing, showing or hiding a series lays the whole chart out again, and a live path's
// segments come and go many times a second: a series no data set needs waits, empty, for the next.
void LineChartSurface::removeLine(size_t index) {
    QLineSeries* line = lines_[index];
    lines_.erase(lines_.begin() + qsizetype(index));
    line->clear();
    spareLines_.push_back(line);
}

QLineSeries* LineChartSurface::takeLine() {
    if (spareLines_.empty()) return addLine();
    QLineSeries* line = spareLines_.back();
    spareLines_.pop_back();
    return line;
}

QList<QPointF> LineChartSurface::pointsOf(const SensorLineDataSet& set) const {
    QList<QPointF> points;
    points.reserve(qsizetype(set.entries.size()));
    for (const SensorChartEntry& entry : set.entries) points.append({entry.x / xPerLabelUnit_, entry.y});
    return points;
}

QPen LineChartSurface::penOf(const SensorLineDataSet& set) {
    QPen pen(set.color);
    pen.setWidthF(set.style.lineWidth);
    return pen;
}

void LineChartSurface::drawDataSet(QLineSeries& line, const SensorLineDataSet& set, const QList<QPointF>& points) {
    const QPen pen = penOf(set);
    if (line.pen() != pen) line.setPen(pen);
    if (line.name() != set.label) line.setName(set.label);
    if (line.pointsVisible() != set.style.drawCircles) line.setPointsVisible(set.style.drawCircles);
    if (line.pointLabelsVisible() != set.style.drawValues) line.setPointLabelsVisible(set.style.drawValues);
    if (line.points() != points) line.replace(points);
    if (line.isVisible() != set.visible) line.setVisible(set.visible);
}

void LineChartSurface::applyRanges() {
    showAxes({xAxis_, leftAxis_, rightAxis_});
    if (timeAxis_) timeAxis_->setVisible(xAxis_->isVisible());
    zeroLine_->setVisible(drawsAxes() && zeroLineEnabled_);
    if (!chartViewport().hasContent()) return;
    const ChartRange x = chartViewport().visibleX();
    const ChartRange y = chartViewport().visibleY();
    showXRange({x.min / xPerLabelUnit_, x.max / xPerLabelUnit_});
    for (QValueAxis* axis : {leftAxis_, rightAxis_}) showValueRange(axis, y);
    // Across the library's x range, which a live time axis leaves still while it scrolls.
    const QList<QPointF> zero{{xAxis_->min(), 0}, {xAxis_->max(), 0}};
    if (zeroLine_->points() != zero) zeroLine_->replace(zero);
    placeKeptStrokes();
}

// Time labels at round seconds (0.0, 1.0, 2.0 or 0.0, 0.5, 1.0), as many as evenly spread ones
// were, and no finer than the samples' tenth of a second.
void LineChartSurface::showXRange(const ChartRange& range) {
    if (keptStrokes_) return showLiveTimeAxis(range);
    setAxisRange(xAxis_, range);
    setRoundTicks(xAxis_, range.span(), timeLabelSteps, timeGranularity / xPerLabelUnit_);
}

// A live chart scrolls at every frame: the library's axis is set only when the span changes, and
// keeps the room its labels take under the plot.
void LineChartSurface::showLiveTimeAxis(const ChartRange& range) {
    if (!timeAxis_) timeAxis_ = new LiveTimeAxis(chart());
    adoptAxisLook();
    setAxisRange(xAxis_, {0, range.span()});
    liveX_ = range;
    liveInterval_ = setRoundTicks(xAxis_, range.span(), timeLabelSteps, timeGranularity / xPerLabelUnit_);
    timeAxis_->setVisible(xAxis_->isVisible());
    timeAxis_->setScale(chart()->plotArea(), liveX_, liveInterval_, timeLabelDecimals);
}

// What the configuration set on the library's axis since it was last adopted is taken over.
void LineChartSurface::adoptAxisLook() {
    const QColor clear(Qt::transparent);
    LiveTimeAxis::Look look = timeAxis_->look();
    QPen line = xAxis_->linePen();
    const bool newLine = line.color() != clear;
    const bool newText = xAxis_->labelsColor() != clear;
    if (newLine) look.line = line;
    if (newText) look.text = xAxis_->labelsColor();
    if (!newLine && !newText && look.font == xAxis_->labelsFont()) return;
    look.font = xAxis_->labelsFont();
    timeAxis_->setLook(look);
    if (newLine) {
        line.setColor(clear);
        xAxis_->setLinePen(line);
    }
    if (newText) xAxis_->setLabelsColor(clear);
}

void LineChartSurface::dropLiveTimeAxis() {
    if (!timeAxis_) return;
    const LiveTimeAxis::Look look = timeAxis_->look();
    delete timeAxis_;
    timeAxis_ = nullptr;
    xAxis_->setLinePen(look.line);
    xAxis_->setLabelsColor(look.text);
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
