#pragma once

#include "app/drive/charts/LineChartLegendDelegate.h"
#include "app/drive/charts/RobotChartView.h"

#include <QPointer>

namespace kuldar {

class BarChartSurface;
class ChartLegendView;

// A recorded run of a sample kind as horizontal bars measured from 0: one group of bars per
// sample, one bar per shown data set. It has no live mode; its legend shows no values and only
// the x axis has a title.
class RobotSensorBarChartView : public RobotChartView, public LineChartLegendDelegate {
    Q_OBJECT
public:
    explicit RobotSensorBarChartView(QWidget* parent = nullptr);
    ~RobotSensorBarChartView() override;

    void configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData, qint64 runIndex,
                                    double preferredStartingXRange, const QString& chartTitle) override;
    SensorChartSurface* chartView() override;
    QWidget* viewToEmbed() override;
    SensorChartStyle chartStyle() const override { return SensorChartStyle::Bar; }
    bool shouldDrawAxisTitle(int axis) override { return axis == 0; }
    QWidget* liveStatView() override;
    void legendDidTapToggleForDataSet(const std::shared_ptr<SensorChartDataSet>& dataSet) override;

    // Made on first use, styled.
    BarChartSurface* barChartView();
    ChartLegendView* legendView() const;

private:
    // The accessors are defined with the class's code: a QPointer turns into its view's pointer
    // only where that view's class is complete, and users of this header need not include it.
    QPointer<BarChartSurface> barChartView_;
    QPointer<ChartLegendView> legendView_;
};

}  // namespace kuldar
