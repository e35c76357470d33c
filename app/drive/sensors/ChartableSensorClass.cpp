/*
 * Turns a chart layout, given as a list of series, into the data sets and legends of one sensor
 * class. Series order ties it together: a sample's entries, the chart's sets and the legend's
 * indexes all follow it. Recorded data fills the empty sets from a run's samples, while live data
 * starts with them empty. Legends are cached separately for live and recorded charts, behind a
 * lock.
 */
#include "app/drive/sensors/ChartableSensorClass.h"

#include "app/drive/sensors/RobotSensorData.h"
#include "app/drive/sensors/SensorChartDataSet.h"
#include "app/platform/StringTable.h"

namespace kuldar {

ChartableSensorClass::ChartableSensorClass(QString name, std::vector<SensorField> fields, Factory factory,
                                           SensorChartLayout spec)
    : RobotSensorDataClass(std::move(name), std::move(fields), factory), spec_(std::move(spec)) {}

std::optional<std::vector<SensorLineDataSet>> ChartableSensorClass::emptyChartSets() const {
    std::vector<SensorLineDataSet> sets;
    for (const SensorSeries& series : spec_.series) {
        SensorLineDataSet set = SensorLineDataSet::styledLineDataSet();
        RobotSensorData::fillDataSet(set, std::nullopt, localized(QString::fromUtf8(series.chartLabel)), series.color());
        sets.push_back(std::move(set));
    }
    // The minimum's set goes last so that set i stays the one for series i.
    if (auto minimum = minimumDataSet()) sets.push_back(std::move(*minimum));
    return sets;
}

std::optional<SensorLineChartData> ChartableSensorClass::chartDataForRun(qint64 run) const {
    // emptyChartSets above always returns a value, so it is read without a test.
    SensorLineChartData data{*emptyChartSets()};
    for (const auto& sample : samplesForRun(run)) {
        const std::vector<SensorChartEntry> entries = sample->dataEntriesForRun(run);
        // Entry i belongs to set i. A sample with fewer entries leaves the later sets without a
        // point, and entries beyond the last set are dropped.
        for (size_t i = 0; i < entries.size() && i < data.dataSets.size(); ++i)
            data.dataSets[i].entries.push_back(entries[i]);
    }
    return data;
}

std::optional<SensorLineChartData> ChartableSensorClass::liveChartData() const {
    return SensorLineChartData{*emptyChartSets()};
}

// An invisible set with one entry at x 0 that carries the layout's minimum into the chart data;
// none if the layout has no minimum.
std::optional<SensorLineDataSet> ChartableSensorClass::minimumDataSet() const {
    if (!spec_.yAxisMinimum) return std::nullopt;
    SensorLineDataSet set = SensorLineDataSet::styledLineDataSet();
    RobotSensorData::fillDataSet(set, std::vector<SensorChartEntry>{{0, *spec_.yAxisMinimum}}, QString(),
                                 TrovColor::quevBlue());
    set.visible = false;
    return set;
}

// Built on first use. The returned vector is a copy but shares its sets with the cache, so a
// change to a set is seen by later callers until resetLegends.
std::vector<std::shared_ptr<SensorChartDataSet>> ChartableSensorClass::legendDataSetsForState(bool live) const {
    const std::lock_guard lock(legendLock_);
    auto& cache = live ? liveLegend_ : recordedLegend_;
    if (!cache) cache = defaultLegendSets();
    return *cache;
}

std::vector<std::shared_ptr<SensorChartDataSet>> ChartableSensorClass::defaultLegendSets() const {
    std::vector<std::shared_ptr<SensorChartDataSet>> sets;
    for (size_t i = 0; i < spec_.series.size(); ++i) {
        const SensorSeries& series = spec_.series[i];
        sets.push_back(std::make_shared<SensorChartDataSet>(localized(QString::fromUtf8(series.legendTitle)),
                                                            series.color().toQColor(), qint64(i)));
    }
    return sets;
}

// Callers still holding old sets keep them alive; the next request builds new ones, with freshly
// looked-up titles.
void ChartableSensorClass::resetLegends() const {
    const std::lock_guard lock(legendLock_);
    recordedLegend_.reset();
    liveLegend_.reset();
}

// 0 can mean either a minimum of 0 or none; minimumDataSet tells the two apart.
double ChartableSensorClass::yAxisMinimum() const { return spec_.yAxisMinimum.value_or(0); }

std::optional<QString> ChartableSensorClass::xAxisTitle() const { return localized(QStringLiteral("Time (s)")); }

std::optional<QString> ChartableSensorClass::yAxisTitle() const { return localized(QString::fromUtf8(spec_.yAxisTitle)); }

}  // namespace kuldar
