/*
 * Draws a sample kind's values as lines over time, for a recorded run or a live stream. A recorded
 * chart gets its whole run while being configured, with zoom limits derived from the data. A live
 * chart is filled on resume with the newest stored samples, then grows through samplesInserted,
 * which adds points, trims old ones and scrolls to the latest. Both ways of adding live points go
 * through addDataPoint, which keeps entries sorted by x. The kept samples in results_ are dropped
 * on pause and on resume.
 */
#include "app/drive/charts/RobotSensorLineChartView.h"

#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/LineChartLiveConfiguration.h"
#include "app/drive/charts/LineChartStaticConfiguration.h"
#include "app/drive/charts/LineChartSurface.h"
#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/RobotSensorDataClass.h"

#include <algorithm>
#include <cmath>

namespace kuldar {

namespace {

// The smallest time span a recorded chart may be zoomed to.
constexpr double smallestRecordedSpan = 500;
// How many starting spans a chart may be zoomed out to.
constexpr double largestSpanFactor = 6;
// Samples come about every 100 ms: a live line holds a starting span's worth of them.
constexpr double sampleInterval = 100;

// Starts from the first entry instead of zero, so values of -7 and -3 give -3. Without data or
// entries the result is empty, and the caller then sets no y limit.
std::optional<double> largestY(const std::optional<SensorLineChartData>& data) {
    std::optional<double> largest;
    if (!data) return largest;
    for (const SensorLineDataSet& set : data->dataSets)
        for (const SensorChartEntry& entry : set.entries) largest = std::max(largest.value_or(entry.y), entry.y);
    return largest;
}

}  // namespace

RobotSensorLineChartView::RobotSensorLineChartView(QWidget* parent) : RobotChartView(parent) {}

RobotSensorLineChartView::~RobotSensorLineChartView() = default;

ChartLegendView* RobotSensorLineChartView::legendView() const { return legendView_; }

LineChartSurface* RobotSensorLineChartView::lineChart() {
    if (!lineChart_) lineChart_ = new LineChartSurface(this);
    return lineChart_;
}

SensorChartSurface* RobotSensorLineChartView::chartView() { return lineChart(); }
QWidget* RobotSensorLineChartView::viewToEmbed() { return lineChart(); }

LineChartConfigurable* RobotSensorLineChartView::configuration() {
    // The mode is read once, at the first call, and the object is kept from then on. isLiveData()
    // must therefore be right before anything asks for the configuration, including
    // shouldDrawAxisTitle.
    if (!configuration_) {
        if (isLiveData()) configuration_ = std::make_unique<LineChartLiveConfiguration>();
        else configuration_ = std::make_unique<LineChartStaticConfiguration>();
    }
    return configuration_.get();
}

bool RobotSensorLineChartView::shouldDrawAxisTitle(int axis) {
    return configuration()->shouldDrawAxis(axis, isFullScreen());
}

void RobotSensorLineChartView::configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData,
                                                          qint64 runIndex, double preferredStartingXRange,
                                                          const QString& chartTitle) {
    // The base class comes first because the starting range read below is part of the
    // configuration it keeps.
    RobotChartView::configureWithChartableData(chartableData, isLiveData, runIndex, preferredStartingXRange, chartTitle);
    LineChartSurface* chart = lineChart();
    chart->setKeepsStrokes(isLiveData);
    lockChartOutsideFullScreen();
    const double range = xAxisStartingRange();
    ChartViewport& viewport = chart->chartViewport();
    if (!isLiveData && chartableData) {
        chart->setData(chartableData->chartDataForRun(runIndex));
        // The run is longer than the starting span, so zoom in until one span is in view: with
        // 30000 ms visible and a range of 10000 the factor is 3. The range > 0 test also keeps the
        // division valid.
        if (viewport.hasContent() && viewport.contentX().max > range && range > 0) {
            const float factor = float(viewport.highestVisibleX() / range);
            viewport.zoom(factor, 1, viewport.visibleX().min, viewport.visibleY().min + viewport.visibleY().span() / 2);
        }
        // Zooming in vertically stops at half the largest value: with a peak of 10, at least 5
        // units stay in view.
        if (const auto largest = largestY(chart->data())) viewport.setVisibleYRangeMinimum(*largest / 2);
        // A recording shorter than the limit uses its own length: 300 ms of data gives a minimum
        // of 300, not 500.
        viewport.setVisibleXRangeMinimum(std::min(viewport.highestVisibleX(), smallestRecordedSpan));
    }
    configuration()->styleLineChart(*chart);
    configuration()->setChartInteractionsForFullScreen(isFullScreen(), *chart);
    viewport.setVisibleXRangeMaximum(largestSpanFactor * range);
    chart->notifyDataSetChanged();
    applyLegendToggles();
}

QWidget* RobotSensorLineChartView::liveStatView() {
    if (!legendView_) legendView_ = makeLegend(this, isLiveData());
    return legendView_;
}

void RobotSensorLineChartView::legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) {
    if (dataSet) toggleDataSet(*dataSet);
}

const SensorSamples& RobotSensorLineChartView::results() const {
    // The kind is handed over on every call because chartableData() can be changed after
    // construction.
    results_.setKind(chartableData());
    return results_.forRun(runIndex());
}

std::shared_ptr<const LiveDisplayable> RobotSensorLineChartView::latestChartValue() const {
    if (isCleared()) return nullptr;
    const SensorSamples& samples = results();
    return samples.empty() ? nullptr : samples.back();
}

// Points a line may hold before addDataPoint trims it. A range of 10000 ms gives 101, and 250 ms
// gives ceil(2.5) + 1 = 4.
double RobotSensorLineChartView::livePointLimit() const { return std::ceil(xAxisStartingRange() / sampleInterval) + 1; }
// Samples taken in one go. It is not rounded here; callers cut the fraction off, so 250 ms gives
// 3.5 and then 3 samples.
double RobotSensorLineChartView::liveSampleLimit() const { return xAxisStartingRange() / sampleInterval + 1; }

void RobotSensorLineChartView::initializeChart() {
    LineChartSurface* chart = lineChart();
    const SensorLineDataSet* first = chart->dataSetAt(0);
    // Points in the first line mean the chart is already filled, and replacing its data would lose
    // them.
    if (first && !first->entries.empty()) return;
    const SensorSamples& samples = results();
    if (samples.empty()) return;
    chart->setData(samples.front()->sensorClass().liveChartData());
    // New data shows every line: hide again those the legend has switched off.
    applyLegendToggles();
}

// Adds one sample, where entries[i] belongs to data set i. Indexes without a data set are skipped,
// so on a chart that has none nothing is inserted and initializeChart supplies the kind's live
// data instead.
void RobotSensorLineChartView::addDataPoint(const std::vector<SensorChartEntry>& entries, qint64,
                                            bool withRemoval) {
    LineChartSurface* chart = lineChart();
    const double limit = livePointLimit();
    for (size_t i = 0; i < entries.size(); ++i) {
        SensorLineDataSet* set = chart->dataSetAt(qint64(i));
        if (!set) continue;
        // Entries are sorted by x, so the first is the oldest. The check runs before the insertion
        // and removes one entry at most: with a limit of 101, a line of 102 drops to 101 and is
        // back at 102 after the new point.
        if (withRemoval && double(set->entries.size()) > limit) set->entries.erase(set->entries.begin());
        // Finds the first entry with a larger x, so a late sample still lands in time order and
        // one with an equal x goes after those already there.
        const auto after = std::upper_bound(set->entries.begin(), set->entries.end(), entries[i].x,
                                            [](double x, const SensorChartEntry& entry) { return x < entry.x; });
        set->entries.insert(after, entries[i]);
    }
    initializeChart();
}

void RobotSensorLineChartView::resumeLiveStreaming() {
    // What was kept missed the samples stored while the chart did not follow the store.
    results_.drop();
    RobotChartView::resumeLiveStreaming();
    initializeChart();
    // initializeChart returns early when the chart already has points, so the legend's choices are
    // applied here as well.
    applyLegendToggles();
    followStore();
    addNewestSamples();
}

void RobotSensorLineChartView::pauseLiveStreaming() {
    RobotChartView::pauseLiveStreaming();
    stopFollowingStore();
    // This override leaves the chart's points alone; what goes is the kept sample list, which
    // would miss whatever is stored during the pause.
    results_.drop();
}

void RobotSensorLineChartView::clearData() {
    RobotChartView::clearData();
    lineChart()->clear();
}

// What the chart takes when it starts following: the newest samples, up to a window's worth.
void RobotSensorLineChartView::addNewestSamples() {
    // Copied, because addDataPoint can reach results() again through initializeChart while the
    // loop is running.
    const SensorSamples samples = results();
    const auto count = qint64(std::min(liveSampleLimit(), double(samples.size())));
    // Walks from the newest sample backwards: with 150 samples and a count of 101 it takes indexes
    // 149 down to 49, and with none it does not run. Older points go in at the front, so removal
    // stays off; it would throw out the point added just before.
    for (qint64 i = qint64(samples.size()) - 1; i >= qint64(samples.size()) - count; --i)
        addDataPoint(samples[size_t(i)]->dataEntriesForRun(runIndex()), count, false);
    lineChart()->notifyDataSetChanged();
}

void RobotSensorLineChartView::samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) {
    results_.setKind(chartableData());
    const SensorSamples inserted = results_.takeInserted(sensorClass, samples, runIndex());
    // Announcements include other kinds and runs; a batch with nothing for this chart ends here
    // without a redraw.
    if (inserted.empty()) return;

    const auto count = qint64(std::min(liveSampleLimit(), double(inserted.size())));
    double x = 0;
    for (qint64 i = 0; i < count; ++i) {
        const RobotSensorData& sample = *inserted[size_t(i)];
        addDataPoint(sample.dataEntriesForRun(runIndex()), count, true);
        // Ends up as the run time of the last sample added, which is where the view scrolls to.
        x = sample.relativeTimeStampForRun(runIndex());
    }
    LineChartSurface* chart = lineChart();
    chart->notifyDataSetChanged();
    // Scrolled once the chart holds the new points, so that the newest is in view.
    const double range = xAxisStartingRange();
    ChartViewport& viewport = chart->chartViewport();
    // Early in a run less than a full span exists: at x = 2000 with a range of 10000 the view may
    // span 2000 to 10000 ms. Once x reaches the range, both limits are equal and the span is
    // fixed.
    viewport.setVisibleXRangeMinimum(std::min(x, range));
    viewport.setVisibleXRangeMaximum(range);
    viewport.moveViewToX(x);
    chart->applyViewport();
}

}  // namespace kuldar
