#pragma once

#include "app/drive/charts/RobotChartView.h"
#include "app/drive/sensors/SensorChartStyle.h"
#include "app/platform/ViewController.h"

#include <QPointer>

class QLabel;

namespace kuldar {

class PageDotsView;
class RobotSensorDataClass;

// One page of the live sensor panel: a card with the chart's title, the panel's page dots and
// one live chart of the run the current program fills. The chart is made once, the first time
// the page comes on screen; the panel tells it when to stream.
class LiveSensorViewController : public ViewController {
    Q_OBJECT
public:
    static inline const QString sceneIdentifier = QStringLiteral("liveSensorViewController");
    static constexpr int chartSideMargin = 35;
    static constexpr double compactStartingRange = 3000;   // ms
    static constexpr double regularStartingRange = 10000;  // ms

    explicit LiveSensorViewController(QWidget* parent = nullptr);
    ~LiveSensorViewController() override;

    // Before the page loads.
    void configureForRobotData(const RobotSensorDataClass* data, SensorChartStyle chartStyle, const QString& title,
                               int index, int numberOfCards);

    // Before the chart exists these do nothing.
    void resumeLiveData();
    void pauseLiveData();
    void resetLiveData();

    RobotChartView* chartView() const { return chartView_; }
    const RobotSensorDataClass* data() const { return data_; }
    SensorChartStyle chartStyle() const { return chartStyle_; }
    int index() const { return index_; }
    int numberOfCards() const { return numberOfCards_; }
    PageDotsView* pageControl() const { return pageControl_; }
    QLabel* titleLabel() const { return titleLabel_; }
    QWidget* chartContainer() const { return chartContainer_; }
    // The card inside the page, the rest being room for its shadow.
    QRect cardRect() const;

protected:
    void viewDidLoad() override;
    void viewWillAppear(bool animated) override;
    void resizeEvent(QResizeEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void traitCollectionDidChange(const TraitCollection& previous) override;

private:
    bool isPlainCard(const QRect& area) const;
    void recolourTitle();
    void makeChartOnce();
    void layoutCard();

    QLabel* titleLabel_;
    PageDotsView* pageControl_;
    QWidget* chartContainer_;
    QPointer<RobotChartView> chartView_;
    const RobotSensorDataClass* data_ = nullptr;
    SensorChartStyle chartStyle_ = SensorChartStyle::Line;
    int index_ = 0;
    int numberOfCards_ = 0;
    int chartContainerLeading_ = 0;
    int chartContainerTrailing_ = 0;
};

}  // namespace kuldar
