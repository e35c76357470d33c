#pragma once

#include "app/drive/charts/LineChartLegendDelegate.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/drive/charts/RunSamples.h"
#include "app/drive/sensors/SensorLineDataSet.h"

#include <QPointer>

#include <memory>
#include <vector>

namespace kuldar {

class ChartLegendView;
class LineChartConfigurable;
class LineChartSurface;

// One sample kind as lines over time, one per data set. Recorded, it shows a whole run opened
// at the starting span R (zoomable in full screen between 500 ms or less and 6R). Live, it
// follows the store's new samples of the run now recorded: each sample adds a point to every
// line, a line keeps at most ⌈R/100⌉ + 2 points, and the view shows the last R milliseconds.
class RobotSensorLineChartView : public RobotChartView, public LineChartLegendDelegate {
    Q_OBJECT
public:
    explicit RobotSensorLineChartView(QWidget* parent = nullptr);
    ~RobotSensorLineChartView() override;

    void configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData, qint64 runIndex,
                                    double preferredStartingXRange, const QString& chartTitle) override;
    SensorChartSurface* chartView() override;
    QWidget* viewToEmbed() override;
    SensorChartStyle chartStyle() const override { return SensorChartStyle::Line; }
    QWidget* liveStatView() override;
    // None once cleared; else the newest sample of the run, if any.
    std::shared_ptr<const LiveDisplayable> latestChartValue() const override;
    bool shouldDrawAxisTitle(int axis) override;
    void resumeLiveStreaming() override;
    void pauseLiveStreaming() override;
    void clearData() override;
    void legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) override;

    // Made on first use.
    LineChartSurface* lineChart();
    // Live or recorded styling, made on first use by the mode at that moment.
    LineChartConfigurable* configuration();
    ChartLegendView* legendView() const;
    // Following the store's new samples.

    // The run query: the kind's samples of the active program and run, oldest first; kept while
    // it matches the run and is not empty, and while the chart follows the store.
    const SensorSamples& results() const;
    // Gives an empty chart the kind's empty live data once the run has samples.
    void initializeChart();
    // Adds one sample's entries, one to each line, dropping a line's oldest point first when
    // asked and the line is full.
    void addDataPoint(const std::vector<SensorChartEntry>& entries, qint64 entryCount, bool withRemoval);

protected:
    void samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) override;

private:
    // Points a live line holds before the next sample pushes the oldest out.
    double livePointLimit() const;
    // Samples of one change the chart takes at most.
    double liveSampleLimit() const;
    void addNewestSamples();

    // The accessors are defined with the class's code: a QPointer turns into its view's pointer
    // only where that view's class is complete, and users of this header need not include it.
    QPointer<LineChartSurface> lineChart_;
    std::unique_ptr<LineChartConfigurable> configuration_;
    mutable RunSamples results_;
    QPointer<ChartLegendView> legendView_;
};

}  // namespace kuldar
