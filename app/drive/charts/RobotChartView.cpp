/*
 * Builds a container for a sensor chart, its axis titles and live values, lays them out, and keeps
 * them fed while data is live. configureWithChartableData sets the kind, run and mode that other
 * methods read. Live updates take two separate paths: a repeating timer refreshes the latest
 * value, and the store's insertion signal brings samples that are gathered for a frame and then
 * handed to samplesInserted. Pausing ends the first path and stopFollowingStore the second;
 * clearData drops the timer and the waiting samples but keeps the connection.
 */
#include "app/drive/charts/RobotChartView.h"

#include "app/drive/charts/AxisTitleLabel.h"
#include "app/drive/charts/ChartContainerLayout.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/ChartDescription.h"
#include "app/drive/charts/HorizontalSizeClass.h"
#include "app/drive/charts/LiveStatViewable.h"
#include "app/drive/charts/SensorChartInteration.h"
#include "app/drive/charts/SensorChartSurface.h"
#include "app/platform/TapGestureRecognizer.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"
#include "app/drive/sensors/SensorChartDataSet.h"

#include <QEvent>

#include <algorithm>
#include <utility>

namespace kuldar {

namespace {

enum Axis { xAxis = 0, yAxis = 1 };

// When the run shown was recorded: its first sample, or failing that the store's time origin.
QDateTime chartDate(const RobotSensorDataClass* data, qint64 run) {
    double timeStamp = RobotSensorData::firstTimeStamp();
    if (data) {
        if (const auto first = data->firstSampleOfRun(run)) timeStamp = first->timeStamp;
    }
    return ChartDescription::dateOfTimeStamp(timeStamp);
}

}  // namespace

RobotChartView::RobotChartView(QWidget* parent) : QWidget(parent) {}

RobotChartView::~RobotChartView() = default;

std::optional<QString> RobotChartView::titleForAxis(int axis) const {
    if (!chartableData_) return std::nullopt;
    if (axis == xAxis) return chartableData_->xAxisTitle();
    if (axis == yAxis) return chartableData_->yAxisTitle();
    return std::nullopt;
}

// The label has no parent yet; addAxisTitle puts it in the container, which then owns it.
AxisTitleLabel* RobotChartView::axisLabel() { return new AxisTitleLabel; }

// The container is built once, by the first call, and later calls just lay it out again.
// chartImage can be that first call, for a chart not shown yet.
void RobotChartView::updateConstraints() {
    if (!chartContainer_) {
        chartContainer_ = new QWidget(this);
        chartContainer_->setAttribute(Qt::WA_NoSystemBackground);
        chartContainer_->show();
        buildContainer();
    }
    layoutContainer();
}

void RobotChartView::buildContainer() {
    if (!chartContainer_) return;
    if (QWidget* embed = viewToEmbed()) {
        // setParent hides a widget, so show() has to follow it.
        embed->setParent(chartContainer_);
        embed->show();
    }
    // The check for an existing label keeps a repeated build from adding a second title.
    if (!xAxisLabel_ && shouldDrawAxisTitle(xAxis)) xAxisLabel_ = addAxisTitle(xAxis);
    if (QWidget* live = liveStatView()) {
        live->setParent(chartContainer_);
        live->show();
    }
    if (!yAxisLabel_ && shouldDrawAxisTitle(yAxis)) yAxisLabel_ = addAxisTitle(yAxis);
    layoutContainer();
}

// The y title turns to read from bottom to top.
AxisTitleLabel* RobotChartView::addAxisTitle(int axis) {
    AxisTitleLabel* title = axisLabel();
    title->setParent(chartContainer_);
    title->setRotatedUpward(axis == yAxis);
    title->setText(titleForAxis(axis).value_or(QString()));
    title->show();
    return title;
}

void RobotChartView::layoutContainer() {
    if (!chartContainer_) return;
    chartContainer_->setGeometry(rect());
    QWidget* live = liveStatView();
    ChartContainerLayout::Input input;
    input.size = size();
    input.style = chartStyle();
    input.xTitle = xAxisLabel_ != nullptr;
    input.yTitle = yAxisLabel_ != nullptr;
    if (live) input.liveHeight = live->sizeHint().height();
    input.regular = isRegularWidth(this);
    input.rightToLeft = layoutDirection() == Qt::RightToLeft;
    const ChartContainerLayout::Frames frames = ChartContainerLayout::layout(input);

    if (QWidget* embed = viewToEmbed()) embed->setGeometry(frames.embed.toRect());
    // A title or live view that gets no frame from the layout keeps its old geometry.
    if (xAxisLabel_ && frames.xTitle) xAxisLabel_->setGeometry(frames.xTitle->toRect());
    if (live && frames.live) live->setGeometry(frames.live->toRect());
    if (yAxisLabel_ && frames.yTitleCentre) {
        // The layout gives the y title just a centre; its size comes from its own hint. A 20 by
        // 100 hint centred on (15, 80) gives a frame at (5, 30).
        QRectF title(QPointF(), QSizeF(yAxisLabel_->sizeHint()));
        title.moveCenter(*frames.yTitleCentre);
        yAxisLabel_->setGeometry(title.toRect());
    }
}

void RobotChartView::resizeEvent(QResizeEvent* event) {
    QWidget::resizeEvent(event);
    updateConstraints();
}

void RobotChartView::showEvent(QShowEvent* event) {
    QWidget::showEvent(event);
    updateConstraints();
}

void RobotChartView::changeEvent(QEvent* event) {
    QWidget::changeEvent(event);
    if (event->type() == QEvent::LayoutDirectionChange) layoutContainer();
}

void RobotChartView::configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData,
                                                qint64 runIndex, double preferredStartingXRange,
                                                const QString& chartTitle) {
    // The fields are set before the chart is described, because the description is made from the
    // title, kind and run stored here. A null kind is accepted and dates the description from the
    // store's time origin.
    chartTitle_ = chartTitle;
    xAxisStartingRange_ = preferredStartingXRange;
    chartableData_ = chartableData;
    isLiveData_ = isLiveData;
    runIndex_ = runIndex;
    SensorChartSurface* chart = chartView();
    // Taps are set up for a recorded chart outside full screen. Configuring such a chart again
    // replaces the recognizer and destroys the one before.
    if (!isLiveData_ && !isFullScreen_) {
        tapGestureRecognizer_ = std::make_unique<TapGestureRecognizer>([this](GestureRecognizer& tap) {
            if (tap.state() == GestureState::Ended) chartTapped();
        });
        if (chart) chart->addGestureRecognizer(*tapGestureRecognizer_);
    }
    if (chart) {
        chart->setDescriptionText(ChartDescription::text(ChartDescription::currentUserName(), chartTitle_,
                                                         chartDate(chartableData_, runIndex_)));
    }
}

void RobotChartView::lockChartOutsideFullScreen() {
    SensorChartSurface* chart = chartView();
    if (!chart || isFullScreen_) return;
    chart->interactions().dragEnabled = false;
    chart->interactions().setScaleEnabled(false);
}

void RobotChartView::chartTapped() {
    if (SensorChartInteration* listener = delegate()) listener->chartViewWasTapped();
}

void RobotChartView::toggleDataSet(const SensorChartDataSet& dataSet) {
    SensorChartSurface* chart = chartView();
    if (!chart) return;
    // An entry with no set at its index changes nothing, yet the chart is still told to refresh.
    if (SensorLineDataSet* set = chart->dataSetAt(dataSet.datasetIndex())) set->visible = dataSet.toggled();
    chart->notifyDataSetChanged();
}

ChartLegendView* RobotChartView::makeLegend(LineChartLegendDelegate* delegate, bool live) {
    std::vector<std::shared_ptr<SensorChartDataSet>> dataSets;
    if (chartableData_) dataSets = chartableData_->legendDataSetsForState(live);
    ChartLegendView* legend = ChartLegendView::legendViewWithDataSets(std::move(dataSets), delegate, live, this);
    // Set at once so the legend need not wait for the next timer refresh.
    legend->setCurrentLiveStat(latestChartValue());
    return legend;
}

void RobotChartView::applyLegendToggles() {
    if (!chartableData_) return;
    for (const auto& dataSet : chartableData_->legendDataSetsForState(isLiveData_)) toggleDataSet(*dataSet);
}

void RobotChartView::startRefreshing() {
    // emplace destroys a timer already there, so a second start does not leave two.
    updateTimer_.emplace();
    scheduleRefresh();
}

// Each firing starts the next wait, which repeats the refresh until updateTimer_ is reset. The
// optional must hold a timer here, which startRefreshing sees to.
void RobotChartView::scheduleRefresh() {
    updateTimer_->start(refreshInterval, [this] {
        scheduleRefresh();
        updateLiveView();
    });
}

void RobotChartView::resumeLiveStreaming() {
    updateTimer_.reset();
    updateLiveView();
    isCleared_ = false;
    startRefreshing();
    // A resumed chart takes the run after the last: with lastRun() at 4 it is 5.
    runIndex_ = RobotSensorData::lastRun() + 1;
}

void RobotChartView::pauseLiveStreaming() { updateTimer_.reset(); }

void RobotChartView::followStore() {
    // Dropping the old connection first keeps a repeated call from connecting twice and gathering
    // each sample twice.
    stopFollowingStore();
    storeChanges_ = connect(&SensorStoreChanges::shared(), &SensorStoreChanges::samplesInserted, this,
                            [this](const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
                                gatherAnnounced(sensorClass, samples);
                            });
}

// Samples still waiting were stored before the chart stopped or started afresh: a resumed chart
// finds them in its new query instead.
void RobotChartView::stopFollowingStore() {
    QObject::disconnect(storeChanges_);
    storeChanges_ = {};
    frameTick_.stop();
    announced_.clear();
}

// Groups samples by kind in order of first arrival. If A announces 2 samples, B 1 and A 3 more
// within one frame, the batch is A with 5 and B with 1: two samplesInserted calls, not three. A
// wait already running is not restarted, so steady announcements cannot put off delivery.
void RobotChartView::gatherAnnounced(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
    auto kind = std::find_if(announced_.begin(), announced_.end(),
                             [sensorClass](const auto& entry) { return entry.first == sensorClass; });
    if (kind == announced_.end()) kind = announced_.insert(announced_.end(), {sensorClass, {}});
    kind->second.insert(kind->second.end(), samples.begin(), samples.end());
    if (!frameTick_.isWaiting()) frameTick_.start(frameInterval, [this] { deliverAnnounced(); });
}

void RobotChartView::deliverAnnounced() {
    // Emptied before the loop, so anything samplesInserted causes to be announced or cleared
    // touches the new list and not the one being walked.
    const SensorStoreChanges::Insertions batch = std::exchange(announced_, {});
    for (const auto& [sensorClass, samples] : batch) samplesInserted(sensorClass, samples);
}

void RobotChartView::clearData() {
    updateTimer_.reset();
    // What was stored before the clear stays cleared.
    frameTick_.stop();
    announced_.clear();
    isCleared_ = true;
    updateLiveView();
}

void RobotChartView::updateLiveView() {
    // The cast gives null for a missing live view and for one that does not take live values; both
    // are skipped.
    if (auto* view = dynamic_cast<LiveStatViewable*>(liveStatView())) view->setCurrentLiveStat(latestChartValue());
}

QImage RobotChartView::chartImage() {
    updateConstraints();
    SensorChartSurface* chart = chartView();
    if (chart) chart->setDescriptionEnabled(true);
    QPalette white = palette();
    white.setColor(QPalette::Window, Qt::white);
    setPalette(white);
    // The container paints no system background, so this white fill lies behind the chart in the
    // image.
    setAutoFillBackground(true);
    const QImage image = grab().toImage();
    if (chart) chart->setDescriptionEnabled(false);
    setAutoFillBackground(false);
    return image;
}

}  // namespace kuldar
