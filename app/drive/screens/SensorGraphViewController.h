/*
 * Declares a page that is empty when made and gets its chart, title and sensor class together from
 * configureForRobotData. Until then the chart and sensor class are null and the title is empty.
 */
#pragma once

#include "app/drive/sensors/SensorChartStyle.h"
#include "app/ui/screens/AppViewController.h"

#include <QImage>

#include <memory>

namespace kuldar {

class RobotChartView;
class RobotSensorDataClass;

// One full-screen page: one recorded chart filling it, zoomable, without the tap that opens pages.
class SensorGraphViewController : public AppViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("fullScreenSensorController");
    // The x range each chart is first configured with.
    static constexpr double startingXRange = 10000.0;

    explicit SensorGraphViewController(QWidget* parent = nullptr);
    ~SensorGraphViewController() override;

    void configureForRobotData(const RobotSensorDataClass* sensorClass, SensorChartStyle chartStyle, qint64 run,
                               const QString& title);
    // Only places the chart. It does not set chartView(), so imageForChart() does not see a chart
    // added this way alone.
    void addChartToContainer(RobotChartView* chartView);
    // The chart with its description line, on white.
    QImage imageForChart();

    RobotChartView* chartView() const { return chartView_; }
    const QString& title() const { return title_; }
    const RobotSensorDataClass* sensorClass() const { return sensorClass_; }

protected:
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    void paintGround();

    // Owned through Qt's parent link once it is in the layout, so the page does not delete it
    // itself.
    RobotChartView* chartView_ = nullptr;
    QString title_;
    // Borrowed: the page never deletes it.
    const RobotSensorDataClass* sensorClass_ = nullptr;
};

}  // namespace kuldar
