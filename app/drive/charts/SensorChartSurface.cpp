/*
 * Holds a chart's data and its visible part, and turns mouse, wheel and pinch input into changes
 * of that part. Data goes in by setData, but shows after notifyDataSetChanged, which takes the
 * extent into the viewport, has the derived class rebuild its series and then sets the axes.
 * Zooming and dragging skip the series: they change the viewport and call applyViewport. Derived
 * classes supply the series, the ranges and the mapping from a point to chart values, while the
 * axis helpers here avoid needless layout work.
 */
#include "app/drive/charts/SensorChartSurface.h"

#include "app/drive/charts/AxisTicks.h"
#include "app/ui/kit/base/TrovFont.h"

#include <QGraphicsLayout>
#include <QGraphicsSimpleTextItem>
#include <QMouseEvent>
#include <QNativeGestureEvent>
#include <QValueAxis>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

constexpr double doubleTapZoom = 1.4;
// One notch of the wheel (120 units) zooms by 2^(1/4).
constexpr double wheelUnitsPerDoubling = 480;
// The description's distance from the plot area's bottom-right corner.
constexpr double descriptionInset = 10;
// A change of an axis end by less than this share of its span is far below a pixel.
constexpr double unseenRangeChange = 1e-4;

// Every point shown, a few times a frame: the bounds are kept in locals rather than an optional.
std::optional<ChartRange> extentOf(const std::optional<SensorLineChartData>& data, double SensorChartEntry::*axis) {
    // Hidden data sets count as well, so hiding one leaves this extent unchanged. Data without any
    // entry has no extent, just like no data.
    if (!data) return std::nullopt;
    bool found = false;
    double low = 0;
    double high = 0;
    for (const SensorLineDataSet& set : data->dataSets) {
        for (const SensorChartEntry& entry : set.entries) {
            const double value = entry.*axis;
            // The first value sets both ends, so the initial zeros never enter the result: entries
            // 5 and 8 give 5 to 8, not 0 to 8. A single entry gives a range of zero span.
            if (!found) {
                low = high = value;
                found = true;
            }
            low = std::min(low, value);
            high = std::max(high, value);
        }
    }
    if (!found) return std::nullopt;
    return ChartRange{low, high};
}

// Visibility is ignored here, unlike in hasVisibleEntries: a chart whose lines are all hidden has
// no axes, yet does not claim to have no data.
bool hasEntries(const std::optional<SensorLineChartData>& data) {
    return data && std::any_of(data->dataSets.begin(), data->dataSets.end(),
                               [](const SensorLineDataSet& set) { return !set.entries.empty(); });
}

QChart* clearChart() {
    auto* chart = new QChart;
    chart->legend()->hide();
    chart->setBackgroundVisible(false);
    chart->setPlotAreaBackgroundVisible(false);
    chart->setBackgroundRoundness(0);
    chart->setMargins(QMargins());
    // The layout has margins of its own besides the chart's, so both are set to zero.
    chart->layout()->setContentsMargins(0, 0, 0, 0);
    chart->setAnimationOptions(QChart::NoAnimation);
    // Axis labels in the user's number format.
    chart->setLocalizeNumbers(true);
    return chart;
}

}  // namespace

SensorChartSurface::SensorChartSurface(QWidget* parent) : QChartView(clearChart(), parent) {
    setRenderHint(QPainter::Antialiasing);
    setFrameShape(QFrame::NoFrame);
    setBackgroundBrush(Qt::NoBrush);
    setStyleSheet(QStringLiteral("background: transparent"));
    setAutoFillBackground(false);
    viewport()->setAutoFillBackground(false);
    // Being children of the chart, the two text items are deleted along with it.
    description_ = new QGraphicsSimpleTextItem(chart());
    description_->setFont(TrovFont::systemFontOfSize(8, QFont::Normal));
    description_->setBrush(QColor(Qt::black));
    noData_ = new QGraphicsSimpleTextItem(chart());
    noData_->setFont(TrovFont::systemFontOfSize(12, QFont::Normal));
    noData_->setBrush(QColor(Qt::black));
    // The plot area also moves without a resize, for instance when axis labels grow wider, and the
    // description hangs on its corner.
    connect(chart(), &QChart::plotAreaChanged, this, [this] { placeTexts(); });
    placeTexts();
}

SensorChartSurface::~SensorChartSurface() = default;

void SensorChartSurface::setData(std::optional<SensorLineChartData> data) {
    data_ = std::move(data);
    // The viewport learns the new extent at once, while the series and axes stay as drawn until
    // notifyDataSetChanged.
    viewport_.setContent(contentX(), contentY());
}

void SensorChartSurface::clear() {
    data_.reset();
    notifyDataSetChanged();
}

SensorLineDataSet* SensorChartSurface::dataSetAt(qint64 index) {
    // The negative test has to come before the cast, since -1 as a size_t would be a huge index.
    // The pointer answered points into data_, so it must not be kept across setData or clear.
    if (!data_ || index < 0 || index >= qint64(data_->dataSets.size())) return nullptr;
    return &data_->dataSets[size_t(index)];
}

void SensorChartSurface::notifyDataSetChanged() {
    // Taken again although setData did so, because entries may have been changed in place through
    // dataSetAt since then.
    viewport_.setContent(contentX(), contentY());
    syncSeries();
    applyViewport();
}

bool SensorChartSurface::hasVisibleEntries() const {
    if (!data_) return false;
    return std::any_of(data_->dataSets.begin(), data_->dataSets.end(),
                       [](const SensorLineDataSet& set) { return set.visible && !set.entries.empty(); });
}

bool SensorChartSurface::drawsAxes() const { return hasVisibleEntries() && viewport_.hasContent(); }

std::optional<ChartRange> SensorChartSurface::contentX() const { return extentOf(data_, &SensorChartEntry::x); }
std::optional<ChartRange> SensorChartSurface::contentY() const { return extentOf(data_, &SensorChartEntry::y); }

void SensorChartSurface::setDescriptionText(const QString& text) {
    description_->setText(text);
    placeTexts();
}

QString SensorChartSurface::descriptionText() const { return description_->text(); }

void SensorChartSurface::setDescriptionEnabled(bool enabled) {
    descriptionEnabled_ = enabled;
    placeTexts();
}

void SensorChartSurface::setNoDataText(const QString& text) {
    noData_->setText(text);
    placeTexts();
}

QString SensorChartSurface::noDataText() const { return noData_->text(); }

bool SensorChartSurface::hasGestureRecognizer(const GestureRecognizer& recognizer) const {
    // The cast serves a comparison of pointers; the recognizer is not changed.
    return gestures_.recognizers().contains(const_cast<GestureRecognizer*>(&recognizer));
}

void SensorChartSurface::setAxisEnabled(QAbstractAxis* axis, bool enabled) {
    // Removing the axis first keeps it from being listed twice when it is switched off repeatedly.
    // An axis never mentioned here counts as enabled.
    std::erase(disabledAxes_, axis);
    if (!enabled) disabledAxes_.push_back(axis);
    applyViewport();
}

bool SensorChartSurface::isAxisEnabled(const QAbstractAxis* axis) const {
    return std::find(disabledAxes_.begin(), disabledAxes_.end(), axis) == disabledAxes_.end();
}

QValueAxis* SensorChartSurface::addValueAxis(Qt::Alignment alignment) {
    auto* axis = new QValueAxis;
    // The chart takes ownership of the axis, so the pointer answered is not for the caller to
    // delete.
    chart()->addAxis(axis, alignment);
    return axis;
}

// The chart library lays the whole chart out again, labels included, for any change of an axis:
// a live chart whose extent creeps by a fraction of a pixel keeps the range it shows.
void SensorChartSurface::setAxisRange(QValueAxis* axis, const ChartRange& range) {
    const double unseen = std::abs(range.span()) * unseenRangeChange;
    // Compared with what the axis shows, not with the last range asked for, so small steps cannot
    // add up unseen. With a span of 1000 the limit is 0.1: shifts to 0.04 and 0.08 are skipped,
    // and 0.12 is applied.
    if (std::abs(axis->min() - range.min) <= unseen && std::abs(axis->max() - range.max) <= unseen) return;
    axis->setRange(range.min, range.max);
}

void SensorChartSurface::showValueRange(QValueAxis* axis, const ChartRange& range) {
    setAxisRange(axis, range);
    const double interval = setRoundTicks(axis, range.span(), AxisTicks::defaultCount);
    // An empty span has no usable step, so the earlier label format stays.
    if (interval <= 0) return;
    // The first percent sign is kept for the axis and %1 is filled in here: two decimals give
    // "%.2f".
    const QString format = QStringLiteral("%.%1f").arg(AxisTicks::decimalsFor(interval));
    if (axis->labelFormat() != format) axis->setLabelFormat(format);
}

// Ticks counted from 0 rather than from the axis's start, so a scrolled axis keeps round labels.
double SensorChartSurface::setRoundTicks(QValueAxis* axis, double span, int count, double finest) {
    // The coarser of the two steps wins: a round step of 0.5 with a finest of 1 gives 1.
    const double interval = std::max(AxisTicks::niceInterval(span, count), finest);
    // Written as a negation so that a step that is not a number is turned away along with 0.
    if (!(interval > 0)) return 0;
    // Set again, an axis lays out and repaints its labels and grid.
    if (axis->tickType() != QValueAxis::TicksDynamic) axis->setTickType(QValueAxis::TicksDynamic);
    // With a step of 5, a range from 3 to 17 is labelled at 5, 10 and 15 rather than at 3, 8 and
    // 13.
    if (axis->tickAnchor() != 0) axis->setTickAnchor(0);
    if (axis->tickInterval() != interval) axis->setTickInterval(interval);
    return interval;
}

void SensorChartSurface::showAxes(std::initializer_list<QAbstractAxis*> axes) {
    const bool drawn = drawsAxes();
    for (QAbstractAxis* axis : axes) axis->setVisible(drawn && isAxisEnabled(axis));
}

void SensorChartSurface::applyViewport() {
    applyRanges();
    placeTexts();
    if (repaintsWholeView()) viewport()->update();
}

void SensorChartSurface::placeTexts() {
    const QRectF plot = chart()->plotArea();
    description_->setVisible(descriptionEnabled_ && !description_->text().isEmpty());
    const QRectF text = description_->boundingRect();
    // The item is positioned by its top-left corner, so its size is taken off too: a plot ending
    // at 300 and a text 80 wide put it at 210.
    description_->setPos(plot.right() - descriptionInset - text.width(), plot.bottom() - descriptionInset - text.height());

    const bool noData = !hasEntries(data_);
    noData_->setVisible(noData && !noData_->text().isEmpty());
    const QRectF middle = noData_->boundingRect();
    // Centred on the whole chart rather than on the plot area, so the room taken by axis labels
    // does not shift it.
    noData_->setPos(chart()->rect().center() - middle.center());
}

void SensorChartSurface::resizeEvent(QResizeEvent* event) {
    QChartView::resizeEvent(event);
    // The no-data text depends on the chart's full rectangle, so it is placed here and not just
    // when the plot area changes.
    placeTexts();
}

void SensorChartSurface::zoomAt(QPointF point, double factor, bool xAxis, bool yAxis) {
    if (!xAxis && !yAxis) return;
    // Read before the zoom, while the ranges on screen still match the point. An axis that is not
    // to be zoomed gets the factor 1.
    const QPointF value = valueAt(point);
    viewport_.zoom(xAxis ? factor : 1, yAxis ? factor : 1, value.x(), value.y());
    applyViewport();
}

void SensorChartSurface::mousePressEvent(QMouseEvent* event) {
    // Qt passes an ignored event on to the parent widget, so the owner can still react when
    // interaction is off or another button is used.
    if (!interactions_.userInteractionEnabled || event->button() != Qt::LeftButton) return event->ignore();
    gestures_.touchesBegan(event->position());
    // Recognizers hear the press in either case; it is this start point that makes the following
    // moves pan the chart.
    if (interactions_.dragEnabled) dragFrom_ = event->position();
    event->accept();
}

void SensorChartSurface::mouseMoveEvent(QMouseEvent* event) {
    if (!interactions_.userInteractionEnabled) return event->ignore();
    gestures_.touchesMoved(event->position());
    if (dragFrom_) {
        // Old value minus new value: dragging from 10 to where 7 is shown gives 3, so the visible
        // range moves up and the data follows the pointer. Both are read before the viewport
        // changes, so they refer to the same ranges.
        const QPointF moved = valueAt(*dragFrom_) - valueAt(event->position());
        viewport_.translate(moved.x(), moved.y());
        // The start point moves along, so each event pans by its own step and not by the whole
        // distance again.
        dragFrom_ = event->position();
        applyViewport();
    }
    event->accept();
}

void SensorChartSurface::mouseReleaseEvent(QMouseEvent* event) {
    if (!interactions_.userInteractionEnabled || event->button() != Qt::LeftButton) return event->ignore();
    // The drag ends before the recognizers hear the release, so whatever they trigger finds none
    // in progress.
    dragFrom_.reset();
    gestures_.touchesEnded(event->position());
    event->accept();
}

void SensorChartSurface::mouseDoubleClickEvent(QMouseEvent* event) {
    if (!interactions_.userInteractionEnabled || event->button() != Qt::LeftButton) return event->ignore();
    // The second click of the pair: it still begins a touch sequence.
    gestures_.touchesBegan(event->position());
    // No drag start is stored here, so moving the mouse after the second press does not pan.
    if (interactions_.doubleTapToZoomEnabled)
        zoomAt(event->position(), doubleTapZoom, interactions_.scaleXEnabled, interactions_.scaleYEnabled);
    event->accept();
}

void SensorChartSurface::wheelEvent(QWheelEvent* event) {
    if (!interactions_.userInteractionEnabled) return event->ignore();
    const bool yAxis = event->modifiers().testFlag(Qt::ShiftModifier);
    const bool enabled = yAxis ? interactions_.scaleYEnabled : interactions_.scaleXEnabled;
    // Left to the parent when this axis cannot be scaled, so an enclosing scroll area can still
    // use the wheel.
    if (!enabled) return event->ignore();
    // Shift turns a vertical wheel into a horizontal one on some systems.
    const QPoint delta = event->angleDelta();
    const int units = delta.y() != 0 ? delta.y() : delta.x();
    // The exponent makes opposite turns cancel out: 120 units give about 1.19 and -120 about 0.84,
    // whose product is 1. Zero units give 1, which changes nothing.
    zoomAt(event->position(), std::pow(2.0, units / wheelUnitsPerDoubling), !yAxis, yAxis);
    event->accept();
}

bool SensorChartSurface::viewportEvent(QEvent* event) {
    if (event->type() == QEvent::NativeGesture && interactions_.userInteractionEnabled) {
        auto* gesture = static_cast<QNativeGestureEvent*>(event);
        if (gesture->gestureType() == Qt::ZoomNativeGesture) {
            const bool both = interactions_.pinchZoomEnabled;
            // The gesture reports the change of scale since its last event, so 0.1 becomes the
            // factor 1.1. Without pinchZoomEnabled a pinch still zooms the x axis, provided that
            // axis may be scaled.
            zoomAt(gesture->position(), 1 + gesture->value(), interactions_.scaleXEnabled,
                   both && interactions_.scaleYEnabled);
            return true;
        }
    }
    // Qt delivers the viewport's mouse and wheel events through this method too, so the handlers
    // above depend on this call.
    return QChartView::viewportEvent(event);
}

}  // namespace kuldar
