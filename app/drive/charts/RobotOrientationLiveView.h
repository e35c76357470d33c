#pragma once

#include "app/drive/charts/RobotChartView.h"
#include "app/drive/charts/RunSamples.h"

#include <QMatrix4x4>
#include <QPointer>

namespace kuldar {

class OrientationDiscView;
class OrientationLiveStatView;
class RobotAttitudeData;

// The live orientation page's content: the robot drawn as a disc with its underside and tail
// light, turned in three dimensions to the newest attitude sample of the run now recorded, each
// new sample animated from the one before; beside or below it the pitch, yaw and roll numbers,
// refreshed every 0.3 s. The images appear with the first sample that arrives while it follows
// the store; that sample, like any whose predecessor is gone from the store, is drawn without
// animation and becomes the reference the next one turns from. Live only: it has no recorded
// mode and nothing to share.
class RobotOrientationLiveView : public RobotChartView {
    Q_OBJECT
public:
    // A new view, its images hidden.
    static RobotOrientationLiveView* orientationLiveView(QWidget* parent = nullptr);
    explicit RobotOrientationLiveView(QWidget* parent = nullptr);
    ~RobotOrientationLiveView() override;

    SensorChartStyle chartStyle() const override { return SensorChartStyle::Orientation; }
    SensorChartSurface* chartView() override { return nullptr; }
    // Nothing to share.
    QImage chartImage() override { return {}; }
    bool shouldDrawAxisTitle(int) override { return false; }
    QWidget* viewToEmbed() override;
    QWidget* liveStatView() override;
    // None once cleared; else the newest sample of the run, if any.
    std::shared_ptr<const LiveDisplayable> latestChartValue() const override;
    void resumeLiveStreaming() override;
    void pauseLiveStreaming() override;

    // The attitude turn of a sample (OrientationTransform).
    static QMatrix4x4 transformFromAttitude(const RobotAttitudeData& attitude);

    OrientationDiscView* container() const;
    OrientationLiveStatView* orientationLiveStatView() const;
    // The sample the drawing shows now.
    const std::shared_ptr<const RobotSensorData>& lastAttitude() const { return lastAttitude_; }

protected:
    void samplesInserted(const RobotSensorDataClass* sensorClass, const SensorSamples& samples) override;
    void resizeEvent(QResizeEvent* event) override;

private:
    // Turns the images from the reference's attitude to the sample's.
    void turnTo(const RobotAttitudeData& from, const RobotAttitudeData& to);
    // Shows the images at the sample's attitude at once.
    void placeAt(const RobotAttitudeData& attitude);
    void followWidthClass();

    // The accessors are defined with the class's code: a QPointer turns into its view's pointer
    // only where that view's class is complete, and users of this header need not include it.
    QPointer<OrientationDiscView> container_;
    QPointer<OrientationLiveStatView> orientationLiveView_;
    std::shared_ptr<const RobotSensorData> lastAttitude_;
    mutable RunSamples attitudeData_;
};

}  // namespace kuldar
