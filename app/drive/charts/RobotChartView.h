#pragma once

#include "app/drive/charts/AxisTitleLabel.h"
#include "app/drive/charts/SensorChartView.h"
#include "app/drive/sensors/SensorChartStyle.h"
#include "app/drive/sensors/SensorStoreChanges.h"
#include "link/platform/MainQueueTimer.h"

#include <QMetaObject>
#include <QPointer>
#include <QWidget>

#include <memory>
#include <optional>

namespace kuldar {

class ChartLegendView;
class LineChartLegendDelegate;
class SensorChartDataSet;
class TapGestureRecognizer;

// The base of every sensor chart view. It lays the concrete chart's view out in its container
// with the x- and y-axis titles and the live-value view (ChartContainerLayout), keeps the chart's
// configuration and writes its description line, refreshes the live-value view every 0.3 s
// while live streaming runs (on the main queue), makes snapshots, and hands taps on recorded
// charts to the delegate. A live chart takes the store's new samples once a tick: what the
// store announces meanwhile is gathered and handed over in one batch per kind, so a robot
// streaming fast costs one redraw a tick rather than one a packet.
//
// The container is built the first time the view is shown or laid out, from the concrete
// chart's hooks: configure the chart before that. Main thread only.
class RobotChartView : public QWidget, public SensorChartView {
    Q_OBJECT
public:
    static constexpr auto refreshInterval = std::chrono::milliseconds(300);
    // How long announced samples wait for others to join them: a frame at 60 a second. Live
    // charts stroke only the new points onto kept pictures (KeptStrokeLayer), so a frame costs
    // what it adds rather than every point shown.
    static constexpr auto frameInterval = std::chrono::milliseconds(16);

    explicit RobotChartView(QWidget* parent = nullptr);
    ~RobotChartView() override;

    // Set by the owner before configuration: the chart is on a full-screen page.
    bool isFullScreen() const { return isFullScreen_; }
    void setIsFullScreen(bool fullScreen) { isFullScreen_ = fullScreen; }
    bool isLiveData() const { return isLiveData_; }
    void setIsLiveData(bool live) { isLiveData_ = live; }
    // The live chart was cleared: it reports no latest value until it resumes.
    bool isCleared() const { return isCleared_; }
    void setIsCleared(bool cleared) { isCleared_ = cleared; }
    // Milliseconds of x in view at first.
    double xAxisStartingRange() const { return xAxisStartingRange_; }
    void setXAxisStartingRange(double range) { xAxisStartingRange_ = range; }
    qint64 runIndex() const { return runIndex_; }
    void setRunIndex(qint64 run) { runIndex_ = run; }
    const RobotSensorDataClass* chartableData() const { return chartableData_; }
    void setChartableData(const RobotSensorDataClass* data) { chartableData_ = data; }
    const QString& chartTitle() const { return chartTitle_; }
    void setChartTitle(const QString& title) { chartTitle_ = title; }
    // Only on recorded charts outside full screen.
    TapGestureRecognizer* tapGestureRecognizer() const { return tapGestureRecognizer_.get(); }
    AxisTitleLabel* yAxisLabel() const { return yAxisLabel_; }
    AxisTitleLabel* xAxisLabel() const { return xAxisLabel_; }
    QWidget* chartContainer() const { return chartContainer_; }
    // The live refresh runs.
    bool isRefreshing() const { return updateTimer_.has_value(); }
    // The chart hears the store's new samples (samplesInserted).
    bool isFollowingStore() const { return bool(storeChanges_); }

    // --- What concrete charts override ---
    // The chart's own view, laid into the container.
    virtual QWidget* viewToEmbed() { return nullptr; }
    // The view showing the live value (a LiveStatViewable), if any.
    virtual QWidget* liveStatView() { return nullptr; }
    // Axis 0 is x, 1 is y.
    virtual bool shouldDrawAxisTitle(int) { return true; }
    virtual std::optional<QString> titleForAxis(int axis) const;
    virtual SensorChartStyle chartStyle() const { return SensorChartStyle::Line; }
    // Shows or hides the data set the legend entry names, and redraws.
    virtual void toggleDataSet(const SensorChartDataSet& dataSet);
    virtual void pauseLiveStreaming();
    virtual void resumeLiveStreaming();
    virtual void clearData();
    virtual void updateLiveView();
    QImage chartImage() override;
    std::shared_ptr<const LiveDisplayable> latestChartValue() const override { return nullptr; }
    void configureWithChartableData(const RobotSensorDataClass* chartableData, bool isLiveData, qint64 runIndex,
                                    double preferredStartingXRange, const QString& chartTitle) override;
    SensorChartSurface* chartView() override { return nullptr; }
    // Not owned: the owner clears it before it goes.
    SensorChartInteration* delegate() const override { return delegate_; }
    void setDelegate(SensorChartInteration* delegate) override { delegate_ = delegate; }

    // A new axis title, not yet in any view.
    static AxisTitleLabel* axisLabel();
    // Makes the container when there is none yet, then lays it out.
    void updateConstraints();
    // Puts the chart's parts into the container; titles are made (and their texts set) once.
    void buildContainer();

protected:
    void chartTapped();
    // Live charts hear the store's new samples between these two.
    void followStore();
    void stopFollowingStore();
    // Samples the store took in, of any kind and run: those of one kind announced during one
    // frame, in the order they were stored.
    virtual void samplesInserted(const RobotSensorDataClass*, const SensorSamples&) {}
    // A legend of the kind's data sets for live or recorded charts (values shown only on live
    // ones), given the latest value.
    ChartLegendView* makeLegend(LineChartLegendDelegate* delegate, bool live);
    // Shows and hides the data sets as the kind's legend entries say.
    void applyLegendToggles();
    // Outside full screen the chart can be neither dragged nor zoomed.
    void lockChartOutsideFullScreen();
    void resizeEvent(QResizeEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    AxisTitleLabel* addAxisTitle(int axis);
    void layoutContainer();
    void startRefreshing();
    void scheduleRefresh();
    void gatherAnnounced(const RobotSensorDataClass* sensorClass, const SensorSamples& samples);
    void deliverAnnounced();

    bool isFullScreen_ = false;
    bool isLiveData_ = false;
    bool isCleared_ = false;
    double xAxisStartingRange_ = 0;
    qint64 runIndex_ = 0;
    const RobotSensorDataClass* chartableData_ = nullptr;
    QString chartTitle_;
    std::unique_ptr<TapGestureRecognizer> tapGestureRecognizer_;
    QPointer<AxisTitleLabel> yAxisLabel_;
    QPointer<AxisTitleLabel> xAxisLabel_;
    QPointer<QWidget> chartContainer_;
    std::optional<MainQueueTimer> updateTimer_;
    QMetaObject::Connection storeChanges_;
    // Announced since the last frame, one entry per kind.
    SensorStoreChanges::Insertions announced_;
    MainQueueTimer frameTick_;
    SensorChartInteration* delegate_ = nullptr;
};

}  // namespace kuldar
