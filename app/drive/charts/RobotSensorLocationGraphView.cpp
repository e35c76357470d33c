/*
 * Draws a robot's stored positions as one path and reads the total distance from a second kind of
 * sample. A recorded chart loads its run while it is configured; a live one is filled in
 * resumeLiveStreaming and then grows in samplesInserted. Changes of the path end in showPath,
 * which hands path_ to the chart surface. The two kept queries must be dropped before streaming
 * resumes, and the path rebuilt from them before the chart follows the store. Size changes reach
 * the path through one queued check, after the layout has settled.
 */
#include "app/drive/charts/RobotSensorLocationGraphView.h"

#include "app/drive/charts/KeptStrokeLayer.h"
#include "app/drive/charts/LivePositionStat.h"
#include "app/drive/charts/LocationChartSurface.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/sensors/RobotDistanceData.h"
#include "app/drive/sensors/RobotPositionData.h"
#include "app/platform/StringTable.h"
#include "link/platform/MainQueue.h"

namespace kuldar {

namespace {

enum Axis { xAxis = 0, yAxis = 1 };

// Answers 0 for a null view or one without height, which also avoids dividing by zero; 300 by 150
// gives 2.
double widthOverHeight(const QWidget* view) {
    if (!view || view->height() <= 0) return 0;
    return double(view->width()) / view->height();
}

}  // namespace

// Both kinds are fixed here, so the path and the total do not depend on the kind given to
// configureWithChartableData.
RobotSensorLocationGraphView::RobotSensorLocationGraphView(QWidget* parent)
    : RobotChartView(parent),
      positionData_(&RobotPositionData::dataClass()),
      distanceData_(&RobotDistanceData::dataClass()) {}

RobotSensorLocationGraphView::~RobotSensorLocationGraphView() = default;

LocationLiveStatView* RobotSensorLocationGraphView::statView() const { return statView_; }

LocationChartSurface* RobotSensorLocationGraphView::lineChart() {
    // The QPointer turns null when the surface is destroyed, so a later call makes a new one
    // instead of answering a dangling pointer.
    if (!lineChart_) lineChart_ = new LocationChartSurface(this);
    return lineChart_;
}

SensorChartSurface* RobotSensorLocationGraphView::chartView() { return lineChart(); }
QWidget* RobotSensorLocationGraphView::viewToEmbed() { return lineChart(); }

std::optional<QString> RobotSensorLocationGraphView::titleForAxis(int axis) const {
    if (axis == xAxis) return localized(QStringLiteral("X (cm)"));
    if (axis == yAxis) return localized(QStringLiteral("Y (cm)"));
    return std::nullopt;
}

void RobotSensorLocationGraphView::configureWithChartableData(const RobotSensorDataClass* chartableData,
                                                              bool isLiveData, qint64 runIndex,
                                                              double preferredStartingXRange,
                                                              const QString& chartTitle) {
    RobotChartView::configureWithChartableData(chartableData, isLiveData, runIndex, preferredStartingXRange, chartTitle);
    LocationChartSurface* chart = lineChart();
    chart->styleForMode(isLiveData);
    chart->setKeepsStrokes(isLiveData);
    if (KeptStrokeLayer* layer = chart->keptStrokes()) layer->setJoinsPaths(true);
    lockChartOutsideFullScreen();
    // Must come before the static setup, which puts the run's positions into this same path.
    path_.setUp(isLiveData);
    if (!isLiveData) setupWithStaticDataForRun(runIndex);
    chart->setDescriptionEnabled(false);
}

QWidget* RobotSensorLocationGraphView::liveStatView() {
    if (!isLiveData()) return nullptr;
    if (!statView_) {
        const RobotSensorDataClass* kind = chartableData() ? chartableData() : &RobotPositionData::dataClass();
        statView_ = new LocationLiveStatView(kind->legendDataSetsForState(true), this);
        // A new stat view gets the current total at once rather than staying blank until the next
        // sample.
        statView_->setCurrentLiveStat(latestChartValue());
    }
    return statView_;
}

std::shared_ptr<const LiveDisplayable> RobotSensorLocationGraphView::latestChartValue() const {
    double distance = 0;
    if (!isCleared()) {
        const SensorSamples& samples = distanceData_.forRun(runIndex());
        if (!samples.empty()) {
            // The newest sample's combinedDistance is taken as the run's total, so nothing is
            // summed. Without samples the stat still exists and holds 0.
            if (const auto* last = dynamic_cast<const RobotDistanceData*>(samples.back().get()))
                distance = double(last->combinedDistance);
        }
    }
    return std::make_shared<LivePositionStat>(distance);
}

std::vector<QPointF> RobotSensorLocationGraphView::positionsOf(const SensorSamples& samples) const {
    std::vector<QPointF> positions;
    positions.reserve(samples.size());
    for (const auto& sample : samples) {
        // Samples of another type are skipped, so the result can be shorter than the input.
        if (const auto* position = dynamic_cast<const RobotPositionData*>(sample.get()))
            positions.emplace_back(position->xPosition, position->yPosition);
    }
    return positions;
}

void RobotSensorLocationGraphView::showPath() {
    LocationChartSurface* chart = lineChart();
    if (path_.hasData()) chart->setData(path_.chartData());
    else chart->setData(std::nullopt);
    // Needed after setData, which by itself leaves the drawn series as they were.
    chart->notifyDataSetChanged();
}

void RobotSensorLocationGraphView::setupWithStaticDataForRun(qint64 run) {
    path_.setPositions(positionsOf(positionData_.forRun(run)));
    showPath();
}

void RobotSensorLocationGraphView::resizeEvent(QResizeEvent* event) {
    RobotChartView::resizeEvent(event);
    scheduleAspectCheck();
}

void RobotSensorLocationGraphView::showEvent(QShowEvent* event) {
    RobotChartView::showEvent(event);
    scheduleAspectCheck();
}

// After the layout pass, once the chart's own view has its new size.
void RobotSensorLocationGraphView::scheduleAspectCheck() {
    // A burst of resize and show events leads to one check, since the flag stays set until the
    // queued task runs.
    if (aspectCheckPending_) return;
    aspectCheckPending_ = true;
    MainQueue::shared().post([view = QPointer(this)] {
        // The view can be destroyed while the task is still queued.
        if (!view) return;
        // Reset before the update, so a resize that the redraw brings about can queue another
        // check.
        view->aspectCheckPending_ = false;
        view->updateAspectRatio();
    });
}

void RobotSensorLocationGraphView::updateAspectRatio() {
    // Live, the stat view shares the space, so the chart's own proportions count; before the chart
    // exists the ratio is 0.
    const double ratio = widthOverHeight(isLiveData() ? static_cast<QWidget*>(lineChart_) : this);
    if (path_.setAspectRatio(ratio)) showPath();
}

void RobotSensorLocationGraphView::resumeLiveStreaming() {
    // What was kept missed the samples stored while the chart did not follow the store.
    positionData_.drop();
    distanceData_.drop();
    RobotChartView::resumeLiveStreaming();
    // The fresh query already holds what was stored during the pause, so the samples announced
    // after followStore extend a complete path.
    path_.startFollowing(positionsOf(positionData_.forRun(runIndex())));
    showPath();
    followStore();
}

void RobotSensorLocationGraphView::pauseLiveStreaming() {
    RobotChartView::pauseLiveStreaming();
    stopFollowingStore();
    // The kept queries go, but path_ is not touched here.
    positionData_.drop();
    distanceData_.drop();
}

void RobotSensorLocationGraphView::clearData() {
    RobotChartView::clearData();
    path_.clear();
    showPath();
}

void RobotSensorLocationGraphView::samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
    // Both queries are offered the announcement and ignore a kind that is not theirs. Distance
    // comes first because the early return below ends the method when no positions arrived.
    distanceData_.takeInserted(sensorClass, samples, runIndex());
    const SensorSamples inserted = positionData_.takeInserted(sensorClass, samples, runIndex());
    if (inserted.empty()) return;
    // Each position is trimmed against the count stored up to it, as if it had come alone.
    const std::vector<QPointF> positions = positionsOf(inserted);
    // The kept query already includes the new positions, so their number is taken off first. With
    // 100 stored and 3 new, counting starts at 97 and the positions are added with 98, 99 and 100.
    qint64 stored = qint64(positionData_.forRun(runIndex()).size()) - qint64(positions.size());
    for (const QPointF& position : positions) path_.addLivePosition(position, ++stored);
    showPath();
}

}  // namespace kuldar
