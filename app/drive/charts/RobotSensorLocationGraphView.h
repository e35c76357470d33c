#pragma once

#include "app/drive/charts/LocationPath.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/drive/charts/RunSamples.h"

#include <QPointer>

namespace kuldar {

class LocationChartSurface;
class LocationLiveStatView;

// The path the robot drove, in cm on equally scaled axes with the origin always in view
// (LocationPath). Recorded, it shows the whole path of a run. Live, it follows the store's new
// positions of the run now recorded, keeps about the newest 1800 of them, and has the total
// distance driven beside or below it. Each path segment is drawn as a line series of its own.
class RobotSensorLocationGraphView : public RobotChartView {
    Q_OBJECT
public:
    explicit RobotSensorLocationGraphView(QWidget* parent = nullptr);
    ~RobotSensorLocationGraphView() override;

    void configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData, qint64 runIndex,
                                    double preferredStartingXRange, const QString& chartTitle) override;
    SensorChartSurface* chartView() override;
    QWidget* viewToEmbed() override;
    SensorChartStyle chartStyle() const override { return SensorChartStyle::Location; }
    bool shouldDrawAxisTitle(int) override { return true; }
    // "X (cm)" and "Y (cm)".
    std::optional<QString> titleForAxis(int axis) const override;
    // The total distance, live only.
    QWidget* liveStatView() override;
    // The run's total distance so far (0 once cleared or without distance samples).
    std::shared_ptr<const LiveDisplayable> latestChartValue() const override;
    void resumeLiveStreaming() override;
    void pauseLiveStreaming() override;
    void clearData() override;

    // Made on first use.
    LocationChartSurface* lineChart();
    const LocationPath& path() const { return path_; }
    LocationLiveStatView* statView() const;

    // The run's positions become the chart's path.
    void setupWithStaticDataForRun(qint64 run);
    // Takes the drawing area's proportions (after a layout pass) and re-applies the equal scale.
    void updateAspectRatio();

protected:
    void samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) override;
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    void scheduleAspectCheck();
    std::vector<QPointF> positionsOf(const SensorSamples& samples) const;
    void showPath();

    // The accessors are defined with the class's code: a QPointer turns into its view's pointer
    // only where that view's class is complete, and users of this header need not include it.
    QPointer<LocationChartSurface> lineChart_;
    RunSamples positionData_;
    mutable RunSamples distanceData_;
    QPointer<LocationLiveStatView> statView_;
    LocationPath path_;
    bool aspectCheckPending_ = false;
};

}  // namespace kuldar
