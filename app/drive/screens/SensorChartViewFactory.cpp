/*
 * Picks the chart view class for a style and makes a new one on each call.
 */
#include "app/drive/screens/SensorChartViewFactory.h"

#include "app/drive/charts/BarChartSurface.h"
#include "app/drive/charts/ChartLegendView.h"
#include "app/drive/charts/LineChartSurface.h"
#include "app/drive/charts/LocationChartSurface.h"
#include "app/drive/charts/LocationLiveStatView.h"
#include "app/drive/charts/RobotSensorBarChartView.h"
#include "app/drive/charts/RobotSensorLineChartView.h"
#include "app/drive/charts/RobotSensorLocationGraphView.h"

namespace kuldar {

RobotChartView* SensorChartViewFactory::recordedChartView(SensorChartStyle style) {
    switch (style) {
    case SensorChartStyle::Line: return new RobotSensorLineChartView;
    case SensorChartStyle::Bar: return new RobotSensorBarChartView;
    // A style added later also lands here and is drawn as a location path until it gets a case of
    // its own.
    default: return new RobotSensorLocationGraphView;
    }
}

}  // namespace kuldar
