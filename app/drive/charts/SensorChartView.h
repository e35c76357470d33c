#pragma once

#include <QImage>
#include <QString>
#include <QtGlobal>

#include <memory>

namespace kuldar {

class LiveDisplayable;
class RobotSensorDataClass;
class SensorChartInteration;
class SensorChartSurface;

// What the sensor screens know of any sensor chart once it is made: its configuration, its
// snapshot, the chart library view, its newest value and the tap delegate.
class SensorChartView {
public:
    virtual ~SensorChartView() = default;

    // The sample kind shown, live or recorded, the run, the x span in view at first (ms) and the
    // chart's title. Owners configure a chart before showing it.
    virtual void configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData, qint64 runIndex,
                                            double preferredStartingXRange, const QString& chartTitle) = 0;
    // The chart as shown, on white, with its description line.
    virtual QImage chartImage() = 0;
    // The chart library view, if the chart draws with one.
    virtual SensorChartSurface* chartView() = 0;
    // What the live-value view shows now (the newest sample, a figure), or none.
    virtual std::shared_ptr<const LiveDisplayable> latestChartValue() const = 0;

    virtual SensorChartInteration* delegate() const { return nullptr; }
    virtual void setDelegate(SensorChartInteration*) {}
};

}  // namespace kuldar
