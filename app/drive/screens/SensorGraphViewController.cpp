/*
 * Fills a page with one recorded chart. configureForRobotData gets the chart from the factory,
 * sets it up and places it in the page's layout; imageForChart later draws from that same chart.
 * The ground colour is set at construction and again when the traits change.
 */
#include "app/drive/screens/SensorGraphViewController.h"

#include "app/drive/charts/ChartColors.h"
#include "app/drive/charts/RobotChartView.h"
#include "app/drive/screens/SensorChartViewFactory.h"

#include <QVBoxLayout>

namespace kuldar {

SensorGraphViewController::SensorGraphViewController(QWidget* parent) : AppViewController(parent) {
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    // Without this Qt would not fill a child widget with the palette's window colour that
    // paintGround sets.
    setAutoFillBackground(true);
    paintGround();
}

// The chart lies on the charts' card colour, which its texts are made for in either style.
void SensorGraphViewController::paintGround() {
    QPalette colours = palette();
    colours.setColor(QPalette::Window, ChartColors::cardColor());
    setPalette(colours);
}

void SensorGraphViewController::traitCollectionDidChange(const TraitCollection& previous) {
    AppViewController::traitCollectionDidChange(previous);
    paintGround();
}

SensorGraphViewController::~SensorGraphViewController() = default;

// Meant to be called once per page: each call adds a new chart and removes none.
void SensorGraphViewController::configureForRobotData(const RobotSensorDataClass* sensorClass, SensorChartStyle chartStyle,
                                                      qint64 run, const QString& title) {
    RobotChartView* view = SensorChartViewFactory::recordedChartView(chartStyle);
    // Set before the data, so the chart is already in full-screen mode when it is configured.
    view->setIsFullScreen(true);
    view->configureWithChartableData(sensorClass, false, run, startingXRange, title);
    addChartToContainer(view);
    chartView_ = view;
    sensorClass_ = sensorClass;
    title_ = title;
    setWindowTitle(title);
}

void SensorGraphViewController::addChartToContainer(RobotChartView* chartView) {
    layout()->addWidget(chartView);
    // Lays the page out at once instead of on a later event, so the chart has its place when this
    // returns.
    layout()->activate();
}

// A null image until the page has been configured.
QImage SensorGraphViewController::imageForChart() { return chartView_ ? chartView_->chartImage() : QImage(); }

}  // namespace kuldar
